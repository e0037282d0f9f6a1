// Pick-up and send: the moves of a carried object never overlap.
#include "screens/carry_rule.h"

void Carry_Pick_Up(eng::Node* object) {
    object->stopMoves();
}

void Carry_Send(eng::Node* object, eng::ActionPtr move) {
    object->stopMoves();
    object->runAction(std::move(move));
}
