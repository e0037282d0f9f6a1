// What the host application shows over the game in a window, and the touches it takes first:
// provided by the game's stand-in host, drawn and consulted by the desktop runtime.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace platform {

enum class TouchPhase { Down, Move, Up, Cancel };

// A filled rectangle in frame pixels (origin top-left) with an optional centred caption.
struct OverlayBox {
    float x = 0, y = 0, w = 0, h = 0;
    uint8_t r = 0, g = 0, b = 0, a = 255;
    std::string caption;
    float captionPixels = 0;  // text height; 0: no caption
};

class HostOverlay {
public:
    virtual ~HostOverlay() = default;
    // Back to front, for a frame of this size.
    virtual std::vector<OverlayBox> boxes(eng::Size frame) = 0;
    // A touch in frame pixels; true when the host takes it and the game must not see it.
    virtual bool takeTouch(TouchPhase phase, eng::Vec2 pixel, eng::Size frame) = 0;

    // Told what the person answered in the host's views, as a script's host command says it
    // ("gate pass", "gate fail"), so that a recording of the window replays it.
    std::function<void(const std::string& hostCommand)> answered;
};

// The overlay of the running host, or null (none is drawn, every touch goes to the game).
inline HostOverlay*& hostOverlaySlot() {
    static HostOverlay* overlay = nullptr;
    return overlay;
}
inline HostOverlay* hostOverlay() {
    return hostOverlaySlot();
}
inline void setHostOverlay(HostOverlay* overlay) {
    hostOverlaySlot() = overlay;
}

}  // namespace platform
