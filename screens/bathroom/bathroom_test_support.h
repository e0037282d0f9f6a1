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

class Bathroom_Game {
public:
    explicit Bathroom_Game(const Bathroom_Options& o = {}) : game_(o.frame, {}, false) {
        gametest::usePack(game_);
        EXPECT_TRUE(game_.app().launchFinished());
        frames();
        if (o.banner) Pennant::showBannerAdsTop();
        Wash_Basin_Clean_Var = o.washBasinVar;
        Bathroom_Clean_var = o.bathroomVar;
    }

    eng::Engine& engine() { return game_.engine(); }
    gametest::Game& game() { return game_; }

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

    // --- points: screen layer coordinates, the ones the screens test against ------------------
    eng::Vec2 toCanvas(eng::Vec2 p) { return game_.layerToCanvas(p); }
    // The centre of a node's box in its parent's coordinates (the layer's, for the screens' objects).
    static eng::Vec2 centreOf(const eng::Node& n) { return gametest::boxCentre(n); }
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
    // The leave-level popups laid over the screen so far, the last one opened last.
    std::vector<Exit_PopUp_Ad_View*> popups() { return gametest::popupsOn(screen()); }
    Exit_PopUp_Ad_View* popup() {
        const auto all = popups();
        return all.empty() ? nullptr : all.back();
    }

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

    // --- time ----------------------------------------------------------------------------------
    void frames(int n = 1) { game_.frames(n); }
    void seconds(double s) { game_.seconds(s); }

    // --- trace ---------------------------------------------------------------------------------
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

private:
    enum class Kind { Down, Move, Up };
    void send(Kind k, eng::Vec2 canvas) {
        // A finger cannot touch outside the screen.
        EXPECT_TRUE(canvas.x >= 0 && canvas.x <= 1024 && canvas.y >= 0 && canvas.y <= 768)
            << "a touch off the canvas at (" << canvas.x << ", " << canvas.y << ")";
        if (k == Kind::Down) game_.test().touchDown(canvas, 0);
        if (k == Kind::Move) game_.test().touchMove(canvas, 0);
        if (k == Kind::Up) game_.test().touchUp(canvas, 0);
    }

    gametest::Game game_;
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
