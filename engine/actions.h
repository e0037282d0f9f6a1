// Every action the screens use, made by small factory functions so that screen code reads like
// its description: run(seq(delay(0.3), easeBackInOut(moveTo(1.0, home))));
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"

namespace eng {

using ActionPtr = std::unique_ptr<Action>;
using IntervalPtr = std::unique_ptr<IntervalAction>;

// Moves and jumps are additive: each step applies only its own change since its last step, so a
// dragging finger or another move in between is kept.
IntervalPtr moveTo(double d, Vec2 to);
IntervalPtr moveBy(double d, Vec2 by);
// Vertical offset h * 4f(1 - f), f the fractional part of progress * jumps; ends exactly at the
// target.
IntervalPtr jumpTo(double d, Vec2 to, float height, int jumps);
IntervalPtr jumpBy(double d, Vec2 by, float height, int jumps);
IntervalPtr scaleTo(double d, float s);
IntervalPtr scaleTo(double d, float sx, float sy);
// Takes the shorter way round (at most 180 degrees).
IntervalPtr rotateTo(double d, float degrees);
IntervalPtr rotateBy(double d, float degrees);
IntervalPtr fadeIn(double d);
IntervalPtr fadeOut(double d);
IntervalPtr fadeTo(double d, int opacity);
IntervalPtr delay(double d);
// Shows each image in turn for perFrame seconds and ends on the last one (sprites only).
IntervalPtr animate(std::vector<std::string> frames, double perFrame);

ActionPtr place(Vec2 p);
ActionPtr show();
ActionPtr hide();
ActionPtr callFunc(std::function<void()> fn);

// Takes ownership of each step; build with the helpers below.
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);
ActionPtr repeat(ActionPtr inner, unsigned times);
ActionPtr repeatForever(ActionPtr inner);

template <class... A>
ActionPtr seq(A&&... steps) {
    std::vector<ActionPtr> v;
    (v.push_back(ActionPtr(std::forward<A>(steps))), ...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr together(A&&... parts) {
    std::vector<ActionPtr> v;
    (v.push_back(ActionPtr(std::forward<A>(parts))), ...);
    return spawn(std::move(v));
}

// Easing wrappers around an interval action.
IntervalPtr easeBackOut(IntervalPtr inner);
IntervalPtr easeBackInOut(IntervalPtr inner);
IntervalPtr easeElasticInOut(IntervalPtr inner, double period = 0.45);
// t^(1/rate); rate 0 stays at 0 until the end, then jumps to 1.
IntervalPtr easeOut(IntervalPtr inner, double rate);

namespace easing {
double backOut(double t);
double backInOut(double t);
double elasticInOut(double t, double period);
double easeOut(double t, double rate);
}  // namespace easing

}  // namespace eng
