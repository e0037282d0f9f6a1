// Pictures of the running scene without a window: a software renderer on a memory surface.
#pragma once

#include <string>

struct SDL_Surface;

namespace eng {
class Engine;
}

namespace platform {

// Draws the engine's running scene at its frame size, as the window would show it, and writes
// a PNG. False with a one-line reason in `error` when it cannot (an unreadable image, a file
// that cannot be written). Needs no display.
bool renderShot(eng::Engine& engine, const std::string& pngFile, std::string& error);

// The same picture as a 32-bit ARGB surface the caller frees; null with `error` set on failure.
SDL_Surface* renderOffscreen(eng::Engine& engine, std::string& error);

}  // namespace platform
