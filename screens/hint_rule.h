// How every level shows and hides its hints: a hint follows the last call made about it, so a show
// or hide still pending from an earlier step never brings back a hint its task has moved past.
#pragma once

#include "engine/node.h"

// Shows the hint now, or after `delay` seconds, calling off anything pending.
void Show_Hint(eng::Node* hint, double delay);
// Hides the hint now, or after `delay` seconds, calling off anything pending. Its bob goes on.
void Hide_Hint(eng::Node* hint, double delay = 0);
// Ends the hint for good: its bob and anything pending stop, and it is hidden.
void Stop_Hint(eng::Node* hint);
