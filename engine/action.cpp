// Progress bookkeeping shared by every action with a duration.
#include "engine/action.h"

#include <algorithm>

namespace eng {

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

StepResult IntervalAction::step(double dt) {
    elapsed_ += dt;
    // Within kTimeEpsilon of the end counts as the end, so frame-sized steps finish on the frame
    // the sum says and not one frame later because of rounding.
    if (duration_ <= 0 || elapsed_ >= duration_ - kTimeEpsilon) {
        update(1.0);
        // The part of dt past the end; once finished, a further step hands back all of its dt.
        const double leftover = std::min(dt, std::max(0.0, elapsed_ - std::max(duration_, 0.0)));
        return {false, leftover};
    }
    update(std::min(1.0, elapsed_ / duration_));
    return {true, 0.0};
}

}  // namespace eng
