// Test fixture for the bathroom screens: the real game started in process over the generated
// asset pack, a screen opened by its factory, and one finger driven at points of the screen layer
// (converted through the banner squeeze to canvas points and view pixels, as a host reports them).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_test_support.h"
#include "app/globals.h"
#include "bridge/pennant.h"
#include "engine/engine.h"
#include "screens/level/exit_popup.h"
#include "screens/level/level_game_test_support.h"

namespace bathtest {

using gametest::near;

struct Bathroom_Options {
    eng::Size frame{1024, 768};
    // The level select shows the top banner before any level; the level then squeezes itself.
    bool banner = true;
    // The level's variables when the screen is opened (1: the room's own tasks are done).
    int32_t washBasinVar = 1;
    int32_t bathroomVar = 1;
};

// The bathroom's screens on the level fixture: the level's variables set as the room left them.
class Bathroom_Game : public gametest::Level_Game {
public:
    explicit Bathroom_Game(const Bathroom_Options& o = {}) : Level_Game(o.frame, {}, o.banner, true) {
        Wash_Basin_Clean_Var = o.washBasinVar;
        Bathroom_Clean_var = o.bathroomVar;
    }

    // A node of the layer's box in canvas points, for what the child can see.
    eng::Rect onCanvas(const eng::Node& n) {
        const eng::Rect b = n.getBoundingBox();
        const eng::Vec2 lo = toCanvas(b.origin);
        const eng::Vec2 hi = toCanvas({b.maxX(), b.maxY()});
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    bool offCanvas(const eng::Node& n) { return !onCanvas(n).intersectsRect({0, 0, 1024, 768}); }
    // A point of a popup button, which lives in the popup inside the level layer.
    eng::Vec2 popupPoint(eng::Node& button) { return gametest::Game::centreOf(button); }
    Exit_PopUp_Ad_View* popup() {
        const auto all = popups();
        return all.empty() ? nullptr : all.back();
    }
};

// "effect WHAT ID": a sound's pause or resume line.
inline std::string effectLine(const char* what, unsigned id) {
    return std::string("effect ") + what + " " + std::to_string(id);
}

// A box of size s centred on `centre`.
inline eng::Rect boxOfSize(eng::Vec2 centre, eng::Size s) {
    return {centre.x - s.width / 2, centre.y - s.height / 2, s.width, s.height};
}
// A node's picture size at its scale.
inline eng::Size sizeOf(const eng::Node& n) {
    const eng::Size c = n.getContentSize();
    return {c.width * std::fabs(n.getScaleX()), c.height * std::fabs(n.getScaleY())};
}

// The finger (layer points, kept 10 points inside the layer's canvas-sized box) nearest the
// target's centre that puts a box of `tool` size at the finger plus `offset` over the target and
// over none of `avoid`; none if no such finger lies within 400 points on either axis.
inline std::optional<eng::Vec2> fingerFor(const eng::Rect& target, eng::Size tool,
                                          const std::vector<eng::Rect>& avoid, eng::Vec2 offset = {}) {
    const eng::Vec2 centre{target.origin.x + target.size.width / 2, target.origin.y + target.size.height / 2};
    std::optional<eng::Vec2> best;
    float bestDistance = 1e9f;
    for (float dx = -400; dx <= 400; dx += 4)
        for (float dy = -400; dy <= 400; dy += 4) {
            const eng::Vec2 finger = centre + eng::Vec2{dx, dy};
            if (finger.x < 10 || finger.x > 1014 || finger.y < 10 || finger.y > 758) continue;
            const eng::Rect box = boxOfSize(finger + offset, tool);
            if (!box.intersectsRect(target)) continue;
            if (std::any_of(avoid.begin(), avoid.end(),
                            [&](const eng::Rect& a) { return box.intersectsRect(a); }))
                continue;
            const float d = dx * dx + dy * dy;
            if (d < bestDistance) {
                bestDistance = d;
                best = finger;
            }
        }
    return best;
}

}  // namespace bathtest
