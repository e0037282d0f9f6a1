// Test fixture every level's own fixture is made of: the real game started in process over the
// generated asset pack and launched, the top banner up as the level select leaves it, a screen
// opened by its factory, and one finger driven at points of the screen layer (converted through
// the banner squeeze to canvas points and view pixels, as a host reports them).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/game_test_support.h"
#include "bridge/pennant.h"
#include "engine/engine.h"
#include "host/simulated_host.h"
#include "screens/level/exit_popup.h"

namespace gametest {

class Level_Game {
public:
    // `fingerOnCanvas`: every touch is expected to land on the canvas.
    Level_Game(eng::Size frame, const simhost::HostConfig& host, bool banner, bool fingerOnCanvas)
        : game_(frame, host, false), fingerOnCanvas_(fingerOnCanvas) {
        usePack(game_);
        EXPECT_TRUE(game_.app().launchFinished());
        frames();
        if (banner) Pennant::showBannerAdsTop();
    }

    Game& game() { return game_; }
    eng::Engine& engine() { return game_.engine(); }
    simhost::SimulatedHost& host() { return game_.host(); }

    // Replaces the running scene with a new one from the factory and runs the frame that starts it,
    // which is also the first step of the actions the screen started while it was built.
    void open(std::unique_ptr<eng::Scene> (*factory)()) {
        engine().replaceScene(factory());
        frames();
    }
    // The running screen layer, if it is an L.
    template <class L = eng::Node>
    L* screen() {
        return game_.screen<L>();
    }
    std::string screenName() { return game_.screenName(); }
    // The leave-level popups laid over the screen so far, the last one opened last.
    std::vector<Exit_PopUp_Ad_View*> popups() { return popupsOn(screen()); }

    // --- points: screen layer coordinates, the ones the screens test against ------------------
    eng::Vec2 toCanvas(eng::Vec2 p) { return game_.layerToCanvas(p); }
    // The centre of a node's box in its parent's coordinates (the layer's, for the screens' objects).
    static eng::Vec2 centreOf(const eng::Node& n) { return boxCentre(n); }

    // --- one finger; each event is delivered in the frame it runs --------------------------
    void down(eng::Vec2 p) { send(Kind::Down, toCanvas(p)); }
    void move(eng::Vec2 p) { send(Kind::Move, toCanvas(p)); }
    void up(eng::Vec2 p) { send(Kind::Up, toCanvas(p)); }
    void tap(eng::Vec2 p) {
        down(p);
        up(p);
    }
    // A canvas point, for the popup's buttons.
    void tapCanvas(eng::Vec2 c) {
        send(Kind::Down, c);
        send(Kind::Up, c);
    }
    // Down at `from`, then `moves` moves evenly along the line, the last one at `to`; stays down.
    void drag(eng::Vec2 from, eng::Vec2 to, int moves) {
        down(from);
        for (int i = 1; i <= moves; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(moves);
            move(from + (to - from) * f);
        }
    }
    // `moves` moves around `over`, swinging `swing` points left and right.
    void rub(eng::Vec2 over, int moves, float swing = 2) {
        for (int i = 0; i < moves; ++i) move(over + eng::Vec2{i % 2 ? swing : -swing, 0});
    }
    void backKey() { game_.backKey(); }

    // --- time and trace ----------------------------------------------------------------------
    void frames(int n = 1) { game_.frames(n); }
    void seconds(double s) { game_.seconds(s); }
    size_t mark() { return game_.traceSize(); }
    // Texts (no time) from the mark on; only those starting with one of the prefixes, if any.
    std::vector<std::string> since(size_t mark, std::initializer_list<const char*> prefixes = {}) {
        return prefixes.size() == 0 ? game_.traceFrom(mark) : game_.traceFrom(mark, prefixes);
    }
    // Lines with their times ("%.3f text") from the mark on.
    std::vector<std::string> linesSince(size_t mark) {
        const std::vector<std::string>& lines = game_.test().trace().lines;
        return {lines.begin() + static_cast<long>(std::min(mark, lines.size())), lines.end()};
    }

protected:
    Game game_;

private:
    enum class Kind { Down, Move, Up };
    void send(Kind k, eng::Vec2 canvas) {
        // A finger cannot touch outside the screen.
        if (fingerOnCanvas_) {
            EXPECT_TRUE(canvas.x >= 0 && canvas.x <= 1024 && canvas.y >= 0 && canvas.y <= 768)
                << "a touch off the canvas at (" << canvas.x << ", " << canvas.y << ")";
        }
        if (k == Kind::Down) game_.test().touchDown(canvas, 0);
        if (k == Kind::Move) game_.test().touchMove(canvas, 0);
        if (k == Kind::Up) game_.test().touchUp(canvas, 0);
    }

    bool fingerOnCanvas_;
};

}  // namespace gametest
