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

class Room_Game {
public:
    explicit Room_Game(const Room_Options& o = {}) : game_(o.frame, hostFor(o), false) {
        gametest::usePack(game_);
        EXPECT_TRUE(game_.app().launchFinished());
        game_.frames();
        if (o.banner) Pennant::showBannerAdsTop();
    }

    gametest::Game& game() { return game_; }
    eng::Engine& engine() { return game_.engine(); }
    simhost::SimulatedHost& host() { return game_.host(); }

    // Replaces the running scene with a new one from the factory and runs the frame that starts it.
    void open(std::unique_ptr<eng::Scene> (*factory)()) {
        engine().replaceScene(factory());
        frames();
    }
    // The same without the frame: the screen as it was built, before any action has moved it.
    template <class L>
    L* build(std::unique_ptr<eng::Scene> (*factory)()) {
        std::unique_ptr<eng::Scene> scene = factory();
        L* layer = scene->children().empty() ? nullptr : dynamic_cast<L*>(scene->children().front().get());
        engine().replaceScene(std::move(scene));
        return layer;
    }
    template <class L = eng::Node>
    L* screen() {
        return game_.screen<L>();
    }
    std::string screenName() { return game_.screenName(); }

    // --- points of the screen layer -------------------------------------------------------------
    eng::Vec2 toCanvas(eng::Vec2 p) { return game_.layerToCanvas(p); }
    // The centre of a node's box in its parent's coordinates.
    static eng::Vec2 centreOf(const eng::Node& n) { return gametest::boxCentre(n); }
    // The canvas point at the centre of a node nested anywhere (a popup's button).
    static eng::Vec2 canvasCentreOf(const eng::Node& n) {
        return n.parent() ? n.parent()->convertToWorldSpace(centreOf(n)) : centreOf(n);
    }
    std::vector<Exit_PopUp_Ad_View*> popups() { return gametest::popupsOn(screen()); }

    // --- one finger; each event is delivered in the frame it runs -------------------------------
    void down(eng::Vec2 p) { game_.test().touchDown(toCanvas(p), 0); }
    void move(eng::Vec2 p) { game_.test().touchMove(toCanvas(p), 0); }
    void up(eng::Vec2 p) { game_.test().touchUp(toCanvas(p), 0); }
    void tap(eng::Vec2 p) {
        down(p);
        up(p);
    }
    void tapCanvas(eng::Vec2 c) {
        game_.test().touchDown(c, 0);
        game_.test().touchUp(c, 0);
    }
    // `moves` moves around `over`, swinging 2 points left and right.
    void rub(eng::Vec2 over, int moves) {
        for (int i = 0; i < moves; ++i) move(over + eng::Vec2{i % 2 ? 2.0f : -2.0f, 0});
    }
    void backKey() { game_.backKey(); }

    // --- time and trace ---------------------------------------------------------------------------
    void frames(int n = 1) { game_.frames(n); }
    void seconds(double s) { game_.seconds(s); }
    size_t mark() { return game_.traceSize(); }
    std::vector<std::string> since(size_t mark, std::initializer_list<const char*> prefixes = {}) {
        if (prefixes.size() == 0) return game_.traceFrom(mark);
        return game_.traceFrom(mark, prefixes);
    }

private:
    gametest::Game game_;
};

}  // namespace roomtest
