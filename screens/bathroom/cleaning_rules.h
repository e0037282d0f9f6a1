// The rules every bathroom screen shares: the state codes, what a wipe task is made of, and the
// points where the close-ups' tools wait between their turns.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/wipe_rule.h"

// The usual codes of a tool's or an item's state; screens with other codes name their own.
enum : int32_t { kReady = 0, kHeld = 1, kDone = 2, kPlaced = 2 };

// Where a wipe resumes the scrub sound: on touching dirt (A), on wiping a step (B), or after the
// wipe whether anything was wiped or not (C).
enum class Resume_Point { A, B, C };

// One wipe task: a tool rubbed over dirt, each piece of dirt a sprite whose opacity is what is left.
// The opacity rule (step, low, done) with what the bathroom adds to it.
struct Wipe_Task : Wipe_Rule {
    eng::Node* tool = nullptr;       // follows the finger
    eng::Node* hit = nullptr;        // the rubbing area when it is not the tool's own box
    eng::Vec2 hitOffset;             // of the hit sprite from the touch point, in layer units
    std::vector<eng::Sprite*> dirt;  // in the order they are tested
    std::vector<eng::Node*> hints;   // each dirt sprite's hint, same order (null: none)
    float increment = 0;             // progress bar percentage per step
    Resume_Point resume = Resume_Point::B;
    const char* sound = "rubbing_soap.mp3";  // the looping scrub sound
};

// What one move did to a task: still going, or the task's last dirt is gone. A task of one sprite
// is done when that sprite is finished, and its screen then does the finishing steps itself.
enum class Wipe_Result { Going, Done };

// Close-ups, design points: where the next tool waits and where a scrubber is at home.
inline constexpr eng::Vec2 kToolAway{488.04f, -200};
inline constexpr eng::Vec2 kToolHome{488.04f, 95.47f};
