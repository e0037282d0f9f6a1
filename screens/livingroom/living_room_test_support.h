// Test fixture for the living room's screens: the game started in process over the generated
// pack, a screen opened by its factory, and one finger driven at points of the screen layer
// (converted through the banner squeeze to canvas points and view pixels, as a host reports them).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/game_test_support.h"
#include "app/globals.h"
#include "bridge/pennant.h"
#include "engine/engine.h"
#include "host/simulated_host.h"
#include "screens/level/exit_popup.h"
#include "screens/level/level_game_test_support.h"

namespace roomtest {

struct Room_Options {
    eng::Size frame{1024, 768};
    // The level select shows the top banner before the level; the level then squeezes itself.
    bool banner = true;
    // No rewarded-video event unless a test raises one.
    simhost::Rewarded rewarded = simhost::Rewarded::None;
};

inline simhost::HostConfig hostFor(const Room_Options& o) {
    simhost::HostConfig c;
    c.rewarded = o.rewarded;
    return c;
}

// The living room's screens on the level fixture, with no rewarded-video event unless asked.
class Room_Game : public gametest::Level_Game {
public:
    explicit Room_Game(const Room_Options& o = {}) : Level_Game(o.frame, hostFor(o), o.banner, false) {}

    // The same without the frame: the screen as it was built, before any action has moved it.
    template <class L>
    L* build(std::unique_ptr<eng::Scene> (*factory)()) {
        std::unique_ptr<eng::Scene> scene = factory();
        L* layer = scene->children().empty() ? nullptr : dynamic_cast<L*>(scene->children().front().get());
        engine().replaceScene(std::move(scene));
        return layer;
    }
    // The canvas point at the centre of a node nested anywhere (a popup's button).
    static eng::Vec2 canvasCentreOf(const eng::Node& n) {
        return n.parent() ? n.parent()->convertToWorldSpace(centreOf(n)) : centreOf(n);
    }
};

}  // namespace roomtest
