// What every level does with an object the finger carries. While held only the finger moves it;
// once let go it is sent to one place and comes to rest exactly there, however the pick-ups, drops
// and moves already running fell: moves are additive, so two sends at once would add up.
#pragma once

#include "engine/actions.h"
#include "engine/node.h"

// Picked up: every move still running on it (an arrival, a return, a pop-out) ends where it is.
void Carry_Pick_Up(eng::Node* object);
// Dropped or put away: every move still running on it ends, then `move`, which ends at its home or
// its target, takes it there.
void Carry_Send(eng::Node* object, eng::ActionPtr move);
