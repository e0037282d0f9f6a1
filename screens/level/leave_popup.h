// How every level screen opens the leave-level popup from its back key and its home button.
#pragma once

#include "engine/node.h"

// Pauses sound and the game loop and lays a new popup over the level layer.
void openLeavePopup(eng::Node* level);
// A key was released on the level: opens the popup unless one is open.
void levelBackKey(eng::Node* level);
// A touch began on the level's home button: the click, then the popup unless one is open.
void levelHomeButton(eng::Node* level);
// Gives the level layer its back key.
void enableLevelBackKey(eng::Node* level);
