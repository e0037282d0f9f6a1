// Pictures of the running scene without a window: a software renderer on a memory surface.
#pragma once

#include <string>

namespace eng {
class Engine;
}

namespace platform {

// Draws the engine's running scene at its frame size, as the window would show it, and writes
// a PNG. False with a one-line reason in `error` when it cannot (an unreadable image, a file
// that cannot be written).
bool renderShot(eng::Engine& engine, const std::string& pngFile, std::string& error);

}  // namespace platform
