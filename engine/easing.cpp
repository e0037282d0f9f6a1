// Easing curves and the wrappers that feed an interval action an eased progress.
#include <cmath>
#include <numbers>

#include "engine/actions.h"

namespace eng {
namespace easing {

double backOut(double t) {
    constexpr double s = 1.70158;
    if (t == 0) return 0;  // the polynomial leaves a rounding residue there
    const double u = t - 1;
    // The cubic reaches exactly 1 at u = 0 but passes it on the way: t = 0.5 gives u = -0.5 and
    // 0.25 * 0.35079 + 1, about 1.0877.
    return u * u * ((s + 1) * u + s) + 1;
}

double backInOut(double t) {
    constexpr double s = 1.70158 * 1.525;
    const double u = 2 * t;
    // The halves join without a jump: at u = 1 this one gives 1 / 2, and the one below, with v =
    // -1, gives -1 / 2 + 1.
    if (u < 1) return u * u * ((s + 1) * u - s) / 2;
    const double v = u - 2;
    return v * v * ((s + 1) * v + s) / 2 + 1;
}

double elasticInOut(double t, double period) {
    // The ends are pinned: the curve's own tails are 2^-10 away from them.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (period <= 0) period = 0.3 * 1.5;
    // The quarter-period shift makes the sine -1 at u = 0, so both branches below give 0.5 there
    // whatever the period.
    const double s = period / 4;
    const double u = 2 * t - 1;
    const double w = std::sin((u - s) * 2 * std::numbers::pi / period);
    if (u < 0) return -0.5 * std::pow(2.0, 10 * u) * w;
    return 0.5 * std::pow(2.0, -10 * u) * w + 1;
}

double easeOut(double t, double rate) {
    // Handled apart because the exponent 1 / rate would divide by zero; the result is a step that
    // jumps at t = 1.
    if (rate == 0) return t >= 1 ? 1 : 0;
    // Odd extension below 0, where pow has no real value.
    return std::copysign(std::pow(std::abs(t), 1 / rate), t);
}

}  // namespace easing

namespace {

template <class Curve>
class Ease : public IntervalAction {
public:
    // The base is initialised before inner_, so the duration is read while inner still holds the
    // action.
    Ease(IntervalPtr inner, Curve curve)
        : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(curve) {}
    std::unique_ptr<Action> clone() const override {
        // The unchecked cast relies on an interval action cloning to another interval action.
        return std::make_unique<Ease>(IntervalPtr(static_cast<IntervalAction*>(inner_->clone().release())),
                                      curve_);
    }
    void start(Node* target) override {
        IntervalAction::start(target);
        inner_->start(target);
    }
    // The eased value can leave 0..1, as back-in-out gives about -0.0997 at t = 0.25, so the inner
    // update must accept that.
    void update(double t) override { inner_->update(curve_(t)); }
    bool movesTarget() const override { return inner_->movesTarget(); }

private:
    IntervalPtr inner_;
    Curve curve_;
};

template <class Curve>
IntervalPtr ease(IntervalPtr inner, Curve curve) {
    if (!inner) return nullptr;
    return std::make_unique<Ease<Curve>>(std::move(inner), curve);
}

}  // namespace

IntervalPtr easeBackOut(IntervalPtr inner) {
    return ease(std::move(inner), [](double t) { return easing::backOut(t); });
}
IntervalPtr easeBackInOut(IntervalPtr inner) {
    return ease(std::move(inner), [](double t) { return easing::backInOut(t); });
}
IntervalPtr easeElasticInOut(IntervalPtr inner, double period) {
    return ease(std::move(inner), [period](double t) { return easing::elasticInOut(t, period); });
}
IntervalPtr easeOut(IntervalPtr inner, double rate) {
    return ease(std::move(inner), [rate](double t) { return easing::easeOut(t, rate); });
}

}  // namespace eng
