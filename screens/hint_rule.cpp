// Hints' pending shows and hides, which the next call about the same hint calls off.
#include "screens/hint_rule.h"

#include "engine/actions.h"

namespace {

// The mark of a hint's pending show or hide, so that its bob is left running.
constexpr int kPendingHintTag = 0x4849;

// Shown or hidden now or after `delay`, whatever was pending before.
void Set_Visible(eng::Node* hint, double delay, bool visible) {
    hint->stopActionsByTag(kPendingHintTag);
    if (delay <= 0) {
        hint->setVisible(visible);
        return;
    }
    hint->runAction(eng::seq(eng::delay(delay), visible ? eng::show() : eng::hide()))->setTag(kPendingHintTag);
}

}  // namespace

void Show_Hint(eng::Node* hint, double delay) {
    Set_Visible(hint, delay, true);
}

void Hide_Hint(eng::Node* hint, double delay) {
    Set_Visible(hint, delay, false);
}

void Stop_Hint(eng::Node* hint) {
    hint->stopAllActions();
    hint->setVisible(false);
}
