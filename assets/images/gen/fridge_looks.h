// The fridge level's drawing routines, split by what they show; addFridgeLooks (looks.h) registers them all.
#pragma once

#include "looks.h"

namespace img {

// Food: the fresh items, their outlines on the shelves and the spoilt items.
void addFoodLooks(Looks& looks);
// What moves over the fridge: tools, dirt, foam and the creatures.
void addFridgeToolLooks(Looks& looks);

}  // namespace img
