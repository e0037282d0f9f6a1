// The desktop part of the program (the window, its sound, the SDL renderer and the PNG shots made
// with it) as a module loaded only when a window or a shot is asked for, so that a headless run
// neither links nor loads SDL. Programs and tests that link the desktop part in say so instead.
#pragma once

#include <string>

#include "platform/options.h"

namespace eng {
class Engine;
}

namespace platform {

struct DesktopPart {
    // The game in a window until it ends; the exit code.
    int (*runDesktop)(const Options& options);
    // A PNG of the running scene as the window would show it; false with a one-line reason.
    bool (*renderShot)(eng::Engine& engine, const std::string& pngFile, std::string& error);
};

// The part linked in or installed by useDesktopPart, else the module beside the program, loaded
// on first use; null with a one-line reason in `error` when it cannot be loaded.
const DesktopPart* desktopPart(std::string& error);
void useDesktopPart(const DesktopPart* part);

// The module's one entry point.
extern "C" using DesktopPartEntry = const DesktopPart* (*)();
inline constexpr const char* kDesktopPartEntry = "tidyhome_desktop_part";
inline constexpr const char* kDesktopModule = "libtidyhome_desktop.so";

}  // namespace platform
