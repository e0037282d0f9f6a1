// Hint hands and arrows with their endless bob, and the wobble of a tool waiting to be picked up.
#pragma once

#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "screens/hint_rule.h"

inline constexpr const char* kHintHand = "hand (1).png";
inline constexpr const char* kHintArrow = "bathroom_arrow.png";

// How a hint is made: turned and mirrored once, then bobbing by `bob` (layer units, not scaled).
struct Hint_Style {
    float rotation = 0;
    bool flipX = false;
    bool flipY = false;
    eng::Vec2 bob;
    bool pauseFirst = false;  // first half a second still, then out to the offset and back
    bool visible = false;
    int z = 0;
};

// Out to `from + offset` and back in 0.5 s each (pause-first: still, then out), forever.
eng::ActionPtr Hint_Bob(eng::Vec2 from, eng::Vec2 offset, bool pauseFirst);
// Rotate to -5 and to 5 degrees in 0.5 s each, forever.
eng::ActionPtr Tool_Wobble();

