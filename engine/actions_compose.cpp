// Actions made of actions: sequence, spawn and the repeats.
#include <algorithm>

#include "engine/actions.h"
#include "engine/node.h"

namespace eng {
namespace {

// Dereferences each element without a check, relying on dropEmpty having removed the null ones
// when the composite was built.
std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& v) {
    std::vector<ActionPtr> out;
    out.reserve(v.size());
    for (const auto& a : v) out.push_back(a->clone());
    return out;
}

// A part's callback may stop every action of the node; the composite must then end where it is
// rather than hand the rest of the step to its next part.
uint64_t stopsOf(const Node* n) {
    // Without a target the count is a constant 0, so the comparisons in the step methods never see
    // a stop.
    return n ? n->actionStops() : 0;
}

bool anyMoves(const std::vector<ActionPtr>& v) {
    return std::any_of(v.begin(), v.end(), [](const ActionPtr& a) { return a->movesTarget(); });
}

std::vector<ActionPtr> dropEmpty(std::vector<ActionPtr> v) {
    std::erase_if(v, [](const ActionPtr& a) { return !a; });
    return v;
}

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(dropEmpty(std::move(steps))) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<Sequence>(cloneAll(steps_)); }
    bool movesTarget() const override { return anyMoves(steps_); }

    double duration() const override {
        double sum = 0;
        for (const auto& s : steps_) {
            // One endless step makes the whole sequence endless, and -1 must not be added into the
            // sum.
            if (s->duration() < 0) return -1;
            sum += s->duration();
        }
        return sum;
    }

    // Each step starts only when its turn comes, so a "to" step reads the values its
    // predecessors left behind.
    void start(Node* target) override {
        Action::start(target);
        current_ = 0;
        if (!steps_.empty()) steps_[0]->start(target);
    }

    // Time left over by one step goes to the next within the same call. With delay(0.3) first and
    // dt 0.5, the delay hands back 0.2 and the next step starts and advances by 0.2 at once. An
    // empty sequence returns all of dt.
    StepResult step(double dt) override {
        double left = dt;
        const uint64_t stops = stopsOf(target_);
        while (current_ < steps_.size()) {
            const StepResult r = steps_[current_]->step(left);
            // Checked before the result is used, so that no later step is started after a stop.
            // The leftover is reported as 0 so that an enclosing composite gets no time to pass
            // on.
            if (stopsOf(target_) != stops) return {false, 0.0};
            if (r.running) return {true, 0.0};
            left = r.leftover;
            if (++current_ < steps_.size()) steps_[current_]->start(target_);
        }
        return {false, left};
    }

private:
    std::vector<ActionPtr> steps_;
    size_t current_ = 0;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> parts)
        : parts_(dropEmpty(std::move(parts))), done_(parts_.size()) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<Spawn>(cloneAll(parts_)); }
    bool movesTarget() const override { return anyMoves(parts_); }

    double duration() const override {
        double longest = 0;
        for (const auto& p : parts_) {
            if (p->duration() < 0) return -1;
            longest = std::max(longest, p->duration());
        }
        return longest;
    }

    void start(Node* target) override {
        Action::start(target);
        std::fill(done_.begin(), done_.end(), false);
        for (auto& p : parts_) p->start(target);
    }

    // Each part gets the full dt, since they run side by side. If parts of 0.2 and 0.4 seconds
    // both finish in a first step of 0.5, they leave 0.3 and 0.1, and the spawn hands back 0.1.
    StepResult step(double dt) override {
        bool running = false;
        // The spawn ends with its longest part: the part that finishes in this step having used
        // the most of it, i.e. with the smallest leftover.
        double leftover = dt;
        const uint64_t stops = stopsOf(target_);
        for (size_t i = 0; i < parts_.size(); ++i) {
            // A finished interval action would apply its end state again on a further step,
            // overriding what others have since done to the node.
            if (done_[i]) continue;
            const StepResult r = parts_[i]->step(dt);
            if (stopsOf(target_) != stops) return {false, 0.0};
            if (r.running) {
                running = true;
            } else {
                done_[i] = true;
                leftover = std::min(leftover, r.leftover);
            }
        }
        if (running) return {true, 0.0};
        return {false, leftover};
    }

private:
    // Must stay declared before done_, whose initializer reads its size.
    std::vector<ActionPtr> parts_;
    std::vector<bool> done_;
};

class Repeat : public Action {
public:
    Repeat(ActionPtr inner, unsigned times, bool forever)
        : inner_(std::move(inner)), times_(times), forever_(forever) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Repeat>(inner_ ? inner_->clone() : nullptr, times_, forever_);
    }
    bool movesTarget() const override { return inner_ && inner_->movesTarget(); }

    double duration() const override {
        if (forever_) return -1;
        if (!inner_) return 0;
        const double d = inner_->duration();
        return d < 0 ? -1 : d * times_;
    }

    void start(Node* target) override {
        Action::start(target);
        runs_ = 0;
        // With zero repeats the inner action is never started, and step hands the whole dt back.
        if (inner_ && (forever_ || times_ > 0)) inner_->start(target);
    }

    StepResult step(double dt) override {
        // With nothing to repeat, an endless repeat keeps running and uses up the time, while a
        // counted one finishes at once and returns all of dt.
        if (!inner_) return {forever_, forever_ ? 0.0 : dt};
        double left = dt;
        const uint64_t stops = stopsOf(target_);
        // Several runs can fit into one step. With an inner action of 0.2 seconds and dt 0.5, two
        // runs end and a third gets the remaining 0.1; with times_ at 2 that 0.1 is handed back
        // instead.
        while (forever_ || runs_ < times_) {
            const StepResult r = inner_->step(left);
            if (stopsOf(target_) != stops) return {false, 0.0};
            if (r.running) return {true, 0.0};
            // Returns before the restart below, so the inner action is not started once more after
            // its last run. Endless repeats skip the count, so runs_ cannot overflow there.
            if (!forever_ && ++runs_ >= times_) return {false, r.leftover};
            // Restarting takes new start values from the node, so a repeated moveBy continues from
            // where the last run ended.
            inner_->start(target_);
            // A run that takes no time would spin here for ever: one run per step then.
            if (forever_ && r.leftover >= left) return {true, 0.0};
            left = r.leftover;
        }
        return {false, left};
    }

private:
    ActionPtr inner_;
    unsigned times_;
    bool forever_;
    unsigned runs_ = 0;
};

}  // namespace

ActionPtr sequence(std::vector<ActionPtr> steps) {
    return std::make_unique<Sequence>(std::move(steps));
}
ActionPtr spawn(std::vector<ActionPtr> parts) {
    return std::make_unique<Spawn>(std::move(parts));
}
ActionPtr repeat(ActionPtr inner, unsigned times) {
    return std::make_unique<Repeat>(std::move(inner), times, false);
}
ActionPtr repeatForever(ActionPtr inner) {
    // The count of 0 is never consulted, because forever_ is tested first wherever times_ matters.
    return std::make_unique<Repeat>(std::move(inner), 0, true);
}

}  // namespace eng
