// The actions that drive one property of their node: moves, jumps, scale, rotation, opacity,
// delay, frame animation and the instant ones.
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "engine/sprite.h"

namespace eng {
namespace {

// Interpolation in double so that progress 1 lands exactly on the float end value.
double lerp(double a, double b, double t) {
    return t == 1.0 ? b : a + (b - a) * t;
}

// Moves and jumps: the node's position is the sum of whatever else moved it and this action's
// own offset. Changes made by others between two steps are folded into the base, so a dragging
// finger or a second move adds up with this one instead of being overwritten.
class OffsetMove : public IntervalAction {
public:
    // `v` is the end point (absolute) or the distance.
    OffsetMove(double d, Vec2 v, bool absolute) : IntervalAction(d), v_(v), absolute_(absolute) {}
    bool movesTarget() const override { return true; }

    void start(Node* target) override {
        IntervalAction::start(target);
        if (!target) return;
        const Vec2 p = target->getPosition();
        baseX_ = p.x;
        baseY_ = p.y;
        last_ = p;
        // A "to" move turns its end point into a distance from where it starts.
        byX_ = absolute_ ? double(v_.x) - p.x : v_.x;
        byY_ = absolute_ ? double(v_.y) - p.y : v_.y;
    }

    void update(double t) override {
        if (!target_) return;
        const Vec2 now = target_->getPosition();
        baseX_ += double(now.x) - double(last_.x);
        baseY_ += double(now.y) - double(last_.y);
        double dx = 0, dy = 0;
        offset(t, dx, dy);
        target_->setPosition(float(baseX_ + dx), float(baseY_ + dy));
        last_ = target_->getPosition();
    }

protected:
    // The action's own displacement from the start at progress t.
    virtual void offset(double t, double& dx, double& dy) const = 0;

    Vec2 v_;
    bool absolute_;
    double byX_ = 0, byY_ = 0;

private:
    double baseX_ = 0, baseY_ = 0;
    Vec2 last_;
};

class Move : public OffsetMove {
public:
    using OffsetMove::OffsetMove;
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Move>(duration_, v_, absolute_);
    }

protected:
    void offset(double t, double& dx, double& dy) const override {
        dx = byX_ * t;
        dy = byY_ * t;
    }
};

class Jump : public OffsetMove {
public:
    Jump(double d, Vec2 v, bool absolute, float height, int jumps)
        : OffsetMove(d, v, absolute), height_(height), jumps_(jumps) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Jump>(duration_, v_, absolute_, height_, jumps_);
    }

protected:
    void offset(double t, double& dx, double& dy) const override {
        const double cycles = t * jumps_;
        const double f = cycles - std::floor(cycles);
        dx = byX_ * t;
        dy = byY_ * t + double(height_) * 4.0 * f * (1.0 - f);
    }

private:
    float height_;
    int jumps_;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(double d, float sx, float sy) : IntervalAction(d), sx_(sx), sy_(sy) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<ScaleTo>(duration_, sx_, sy_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        if (!target) return;
        fromX_ = target->getScaleX();
        fromY_ = target->getScaleY();
    }
    void update(double t) override {
        if (!target_) return;
        target_->setScale(float(lerp(fromX_, sx_, t)), float(lerp(fromY_, sy_, t)));
    }

private:
    float sx_, sy_;
    float fromX_ = 1, fromY_ = 1;
};

class Rotate : public IntervalAction {
public:
    Rotate(double d, float deg, bool absolute) : IntervalAction(d), deg_(deg), absolute_(absolute) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Rotate>(duration_, deg_, absolute_);
    }
    void start(Node* target) override {
        IntervalAction::start(target);
        if (!target) return;
        const double from = target->getRotation();
        if (!absolute_) {
            from_ = from;
            to_ = from + deg_;
            return;
        }
        // The shorter way round; the turn starts from the angle equivalent to the current one
        // that ends exactly on the requested value, so the node reads that value afterwards.
        double diff = std::fmod(double(deg_) - from, 360.0);
        if (diff > 180) diff -= 360;
        if (diff < -180) diff += 360;
        to_ = deg_;
        from_ = to_ - diff;
    }
    void update(double t) override {
        if (target_) target_->setRotation(float(lerp(from_, to_, t)));
    }

private:
    float deg_;
    bool absolute_;
    double from_ = 0, to_ = 0;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(double d, int to) : IntervalAction(d), to_(to) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<FadeTo>(duration_, to_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->getOpacity();
    }
    void update(double t) override {
        if (target_) target_->setOpacity(int(std::lround(lerp(from_, to_, t))));
    }

private:
    int to_;
    int from_ = 255;
};

class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    std::unique_ptr<Action> clone() const override { return std::make_unique<Delay>(duration_); }
    void update(double) override {}
};

class Animate : public IntervalAction {
public:
    Animate(std::vector<std::string> frames, double perFrame)
        : IntervalAction(double(frames.size()) * perFrame), frames_(std::move(frames)), perFrame_(perFrame) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<Animate>(frames_, perFrame_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        sprite_ = dynamic_cast<Sprite*>(target);
        shown_ = -1;
        show(0);
    }
    void update(double t) override {
        const int n = int(frames_.size());
        int index = n - 1;
        if (t < 1.0 && perFrame_ > 0) {
            // The slack keeps a frame change on the frame whose time stamp reaches it.
            index = int(std::floor((t * duration_ + kTimeEpsilon) / perFrame_));
        }
        show(std::clamp(index, 0, n - 1));
    }

private:
    void show(int index) {
        if (!sprite_ || frames_.empty() || index == shown_) return;
        shown_ = index;
        sprite_->setTexture(frames_[size_t(index)]);
    }

    std::vector<std::string> frames_;
    double perFrame_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

// Acts once, at its first step, and hands the whole step back.
class Instant : public Action {
public:
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
    }
    StepResult step(double dt) override {
        if (!done_) {
            done_ = true;
            run(target_);
        }
        return {false, dt};
    }
    double duration() const override { return 0; }

protected:
    virtual void run(Node* node) = 0;

private:
    bool done_ = false;
};

class Place : public Instant {
public:
    explicit Place(Vec2 p) : p_(p) {}
    bool movesTarget() const override { return true; }
    std::unique_ptr<Action> clone() const override { return std::make_unique<Place>(p_); }
    void run(Node* node) override {
        if (node) node->setPosition(p_);
    }

private:
    Vec2 p_;
};

class SetVisible : public Instant {
public:
    explicit SetVisible(bool v) : v_(v) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<SetVisible>(v_); }
    void run(Node* node) override {
        if (node) node->setVisible(v_);
    }

private:
    bool v_;
};

class CallFunc : public Instant {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<CallFunc>(fn_); }
    void run(Node*) override {
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

}  // namespace

IntervalPtr moveTo(double d, Vec2 to) {
    return std::make_unique<Move>(d, to, true);
}
IntervalPtr moveBy(double d, Vec2 by) {
    return std::make_unique<Move>(d, by, false);
}
IntervalPtr jumpTo(double d, Vec2 to, float height, int jumps) {
    return std::make_unique<Jump>(d, to, true, height, jumps);
}
IntervalPtr jumpBy(double d, Vec2 by, float height, int jumps) {
    return std::make_unique<Jump>(d, by, false, height, jumps);
}
IntervalPtr scaleTo(double d, float s) {
    return std::make_unique<ScaleTo>(d, s, s);
}
IntervalPtr scaleTo(double d, float sx, float sy) {
    return std::make_unique<ScaleTo>(d, sx, sy);
}
IntervalPtr rotateTo(double d, float degrees) {
    return std::make_unique<Rotate>(d, degrees, true);
}
IntervalPtr rotateBy(double d, float degrees) {
    return std::make_unique<Rotate>(d, degrees, false);
}
IntervalPtr fadeIn(double d) {
    return std::make_unique<FadeTo>(d, 255);
}
IntervalPtr fadeOut(double d) {
    return std::make_unique<FadeTo>(d, 0);
}
IntervalPtr fadeTo(double d, int opacity) {
    return std::make_unique<FadeTo>(d, opacity);
}
IntervalPtr delay(double d) {
    return std::make_unique<Delay>(d);
}
IntervalPtr animate(std::vector<std::string> frames, double perFrame) {
    return std::make_unique<Animate>(std::move(frames), perFrame);
}

ActionPtr place(Vec2 p) {
    return std::make_unique<Place>(p);
}
ActionPtr show() {
    return std::make_unique<SetVisible>(true);
}
ActionPtr hide() {
    return std::make_unique<SetVisible>(false);
}
ActionPtr callFunc(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}

}  // namespace eng
