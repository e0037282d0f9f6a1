// The desktop runtime: the game in an SDL window with real sound, mouse and touch input.
#pragma once

#include "platform/options.h"

namespace platform {

// Runs the application in a window until it ends or the window is closed; the process's exit
// code. With no display it prints one line naming the headless command and returns non-zero.
int runDesktop(const Options& options);

}  // namespace platform
