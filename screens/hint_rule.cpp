// Hints' pending shows and hides, which the next call about the same hint calls off.
#include "screens/hint_rule.h"

#include "engine/actions.h"

namespace {

// The mark of a hint's pending show or hide, so that its bob is left running.
constexpr int kPendingHintTag = 0x4849;

void Call_Off(eng::Node* hint) {
    hint->stopActionsByTag(kPendingHintTag);
}

}  // namespace

void Show_Hint(eng::Node* hint, double delay) {
    Call_Off(hint);
    if (delay <= 0) {
        hint->setVisible(true);
        return;
    }
    hint->runAction(eng::seq(eng::delay(delay), eng::show()))->setTag(kPendingHintTag);
}

void Hide_Hint(eng::Node* hint, double delay) {
    Call_Off(hint);
    if (delay <= 0) {
        hint->setVisible(false);
        return;
    }
    hint->runAction(eng::seq(eng::delay(delay), eng::hide()))->setTag(kPendingHintTag);
}

void Stop_Hint(eng::Node* hint) {
    hint->stopAllActions();
    hint->setVisible(false);
}
