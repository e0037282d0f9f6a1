// What the simulated host shows over the game, as rectangles, colours and captions in frame
// pixels, and which touches it keeps from the game: its panels are modal until closed, and its
// banners take the touches that land on them, as a real host's views do.
#pragma once

#include <optional>
#include <vector>

#include "host/simulated_host.h"
#include "platform/host_overlay.h"

namespace simhost {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(eng::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Where each thing stands on a frame.
struct OverlayLayout {
    std::optional<Box> banner, rectangle, icon;
    // The modal panels, top-most last, each with the box that closes it (none: cannot be closed).
    struct Modal {
        enum Kind { MoreApps, Rating, Gate, Interstitial, Rewarded } kind;
        Box panel;
        std::optional<Box> close;
    };
    std::vector<Modal> modals;
    std::optional<Box> gateButton;  // held for kGateHoldSeconds, it passes the gate
};

// How long an adult holds the gate's button: longer than a child's tap or grab lasts.
inline constexpr double kGateHoldSeconds = 3.0;

OverlayLayout layoutFor(const HostState& state, eng::Size frame);
// Centre of the 3 x 3 grid cell a rectangle-banner position code names (0 top-left, 4 centre,
// 8 bottom-right; other codes: the centre).
eng::Vec2 rectangleCentre(int32_t position, eng::Size frame);

class Overlay : public platform::HostOverlay {
public:
    explicit Overlay(SimulatedHost& host) : host_(host) {}
    std::vector<platform::OverlayBox> boxes(eng::Size frame) override;
    bool takeTouch(platform::TouchPhase phase, eng::Vec2 pixel, eng::Size frame) override;
    HostState hostState() const { return host_.state(); }

private:
    void answerGate(bool passed);
    // Passes the gate once its button has been held long enough.
    void checkHold();
    void gateTouch(platform::TouchPhase phase, eng::Vec2 p, const OverlayLayout& l);

    SimulatedHost& host_;
    bool holding_ = false;            // the host took the touch that is down
    std::optional<double> holdSince_;  // the gate's button is held since then
};

}  // namespace simhost
