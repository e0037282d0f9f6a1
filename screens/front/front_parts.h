// What the front screens share: the endless pulse of their buttons and tiles, and the host's icon
// advertisement in the frame drawn round it.
#pragma once

#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/sprite.h"

// Scale to `low`, then to `high`, 0.5 s each, forever.
eng::ActionPtr pulse(float low, float high);
// The host's icon advertisement, 100 x 100 canvas units centred on `centre` (engine units), when
// the host has one loaded; otherwise it is hidden and so is its frame.
void offerIconAd(eng::Sprite* frame, eng::Vec2 centre);
