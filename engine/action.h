// The action protocol: an action drives one property of one target over time. step() reports
// whether the action still runs and hands back the time it did not use, so that sequences chain
// exactly inside one frame.
#pragma once

#include <memory>

namespace eng {

class Node;

// Time comparisons allow this much slack so that n steps of 1/60 s end an n/60 s action exactly.
inline constexpr double kTimeEpsilon = 1e-6;

struct StepResult {
    bool running;     // false once the action has finished
    double leftover;  // time of this step not used by the action (0 while running)
};

class Action {
public:
    virtual ~Action() = default;

    // Binds the action to its target and takes the start values ("to" actions read them here).
    // Called again by repeats to restart the action.
    virtual void start(Node* target) { target_ = target; }
    // Advances by dt seconds.
    virtual StepResult step(double dt) = 0;
    // Total duration in seconds; instant actions 0, repeat-forever a negative value.
    virtual double duration() const = 0;
    // A fresh, unstarted copy (repeats and sequences built from templates use it).
    virtual std::unique_ptr<Action> clone() const = 0;

    Node* target() const { return target_; }

    // Whether it changes its target's position: moves, jumps, places, and composites of them.
    virtual bool movesTarget() const { return false; }
    // A screen's own mark, so that it can stop some of a node's actions and not others.
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = -1;
};

// An action with a duration whose effect is a function of its progress t in [0, 1].
// Easing wraps these and feeds update() an eased t.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration) {}
    void start(Node* target) override;
    StepResult step(double dt) override;
    double duration() const override { return duration_; }
    // Applies the effect at progress t (0 at start, 1 at the end; eased curves may overshoot).
    virtual void update(double t) = 0;
    double elapsed() const { return elapsed_; }

protected:
    double duration_;
    double elapsed_ = 0;
};

}  // namespace eng
