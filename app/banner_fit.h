// Banner fit of the level screens: the level layer squeezes itself towards the bottom so that
// the host's top banner covers nothing of it.
#pragma once

#include "engine/node.h"

// First step of building every level layer: one check now and one every second after.
void viewScale(eng::Node* root);
