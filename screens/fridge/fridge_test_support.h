// Test fixture for the fridge screen: the real game started in process over the generated asset
// pack, the fridge built at time 0 (and running from the first frame) under the top banner (so its layer is
// squeezed), one finger driven at points of the fridge layer, and steps that play each task by touch.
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
#include "screens/fridge/fridge_tables.h"
#include "screens/fridge/fridge_view.h"
#include "screens/level/exit_popup.h"
#include "screens/scene_flow.h"

namespace fridgetest {

using eng::Vec2;

// The fridge's expected places are written to two decimals.
inline ::testing::AssertionResult near(Vec2 a, Vec2 b, float tolerance = 1e-2f) {
    return gametest::near(a, b, tolerance);
}

// The centre of a node's box, in its parent's coordinates (the fridge layer's, for its objects).
inline Vec2 centreOf(const eng::Node& n) {
    return gametest::boxCentre(n);
}

class Fridge_Game {
public:
    explicit Fridge_Game(eng::Size frame = {1024, 768}) : game_(frame, {}, false) {
        gametest::usePack(game_);
        EXPECT_TRUE(game_.app().launchFinished());
        // As the level select leaves it: the top banner up, so the fridge squeezes itself.
        Pennant::showBannerAdsTop();
        start_ = mark();
        std::unique_ptr<eng::Scene> scene = fridgeScene();
        view = dynamic_cast<Fridge_View*>(scene->children().front().get());
        // It runs from the next frame on; until then it stands as built.
        engine().replaceScene(std::move(scene));
    }

    eng::Engine& engine() { return game_.engine(); }
    gametest::Game& game() { return game_; }
    template <class L = eng::Node>
    L* screen() {
        return game_.screen<L>();
    }
    std::string screenName() { return game_.screenName(); }
    std::vector<Exit_PopUp_Ad_View*> popups() { return gametest::popupsOn(view); }

    // --- one finger at points of the fridge layer; each event is delivered in its own frame ---
    void down(Vec2 p) { send(Kind::Down, view->convertToWorldSpace(p)); }
    void move(Vec2 p) { send(Kind::Move, view->convertToWorldSpace(p)); }
    void up(Vec2 p) { send(Kind::Up, view->convertToWorldSpace(p)); }
    void up() { up(last_); }
    void tap(Vec2 p) {
        down(p);
        up(p);
    }
    void tapCanvas(Vec2 canvas) {
        send(Kind::Down, canvas);
        send(Kind::Up, canvas);
    }
    // `moves` moves at `over`, swinging `swing` points left and right.
    void rub(Vec2 over, int moves, float swing = 1) {
        for (int i = 0; i < moves; ++i) move(over + Vec2{i % 2 ? swing : -swing, 0});
    }
    void anyKey() {
        engine().keyReleased(eng::KeyCode::Other);
        frames();
    }

    // --- time, in seconds since the fridge was built ---------------------------------------
    double now() { return engine().time(); }
    void frames(int n = 1) { game_.frames(n); }
    void seconds(double s) { game_.seconds(s); }
    // Runs frames until the clock reads t (to the frame).
    void until(double t) {
        while (now() < t - 1e-6) frames();
    }

    // --- trace ----------------------------------------------------------------------------
    size_t mark() { return game_.traceSize(); }
    std::vector<std::string> since(size_t mark, std::initializer_list<const char*> prefixes = {}) {
        if (prefixes.size() == 0) return game_.traceFrom(mark);
        return game_.traceFrom(mark, prefixes);
    }
    // Lines with their times ("%.3f text") from the mark on, only those containing `part`.
    std::vector<std::string> timed(size_t mark, const std::string& part) {
        std::vector<std::string> out;
        for (size_t i = mark; i < lines().size(); ++i)
            if (lines()[i].find(part) != std::string::npos) out.push_back(lines()[i]);
        return out;
    }
    // The time of the first line from the mark on that contains `part`, or -1.
    double timeOf(size_t mark, const std::string& part) {
        for (size_t i = mark; i < lines().size(); ++i)
            if (lines()[i].find(part) != std::string::npos) return std::stod(lines()[i]);
        return -1;
    }
    // The files of the sound effects played since the mark, in order.
    std::vector<std::string> sounds(size_t mark) {
        std::vector<std::string> out;
        for (const std::string& t : since(mark, {"effect play "}))
            out.push_back(t.substr(12, t.find(' ', 12) - 12));
        return out;
    }
    // Where the fridge's own trace begins: its building.
    size_t start() const { return start_; }

    // --- the tasks played by touch ----------------------------------------------------------
    // Waits for the door to have slid in, then touches it.
    void openTheDoor() {
        until(2.0);
        down(centreOf(*view->closedDoor()));
        opened_ = now();
        up();
    }
    // The food can be moved 6 s after the opening.
    void waitForTheBins() { until(opened_ + 6.0); }
    // Lifts item n (1..10) at its home and drags it into the middle of the drop zone.
    void throwItem(int n, bool lift = true) {
        down(centreOf(*view->spoiltItems()[size_t(n - 1)]));
        move(centreOf(*view->throwZone()));
        if (lift) up();
    }
    void throwAll() {
        for (int n = 1; n <= 10; ++n) throwItem(n);
        cleared_ = now();
    }
    // The bottle has come to its rest point 4.5 s after the clear-out began.
    void pickTheBottle() {
        until(cleared_ + 4.6);
        down(centreOf(*view->sprayBottle()));
    }
    // Moves the finger so that the nozzle stands on dirt spot n (1..18).
    Vec2 nozzleOn(int n) const {
        const Vec2 spot = centreOf(*view->dirtSpots()[size_t(n - 1)]);
        return spot - Vec2{60 * view->W / 768, 100 * view->H / 1024};
    }
    // Sprays every spot not yet foam, holding on one until it takes (a lower spot under the nozzle
    // goes first); sprayed_ is the time of the move that finished the spraying.
    void sprayAll(bool lift = true) {
        for (int n = 1; n <= 18 && view->sprayState() != Fridge_View::kToolFinished; ++n)
            for (int tries = 0; tries < 90 && !view->sprayStains()[size_t(n - 1)]->isVisible(); ++tries) {
                move(nozzleOn(n));
                if (view->sprayState() == Fridge_View::kToolFinished) sprayed_ = now();
            }
        if (lift) up();
    }
    // The sponge reaches its rest point 2 s after the spraying finished.
    void pickTheSponge() {
        until(sprayed_ + 2.05);
        down(centreOf(*view->sponge()));
    }
    // Rubs over each stain until its arrow has gone.
    void wipeAll(bool lift = true) {
        for (size_t i = 0; i < 18; ++i)
            for (int tries = 0; tries < 60 && view->wipeArrows()[i]->isVisible(); ++tries)
                rub(centreOf(*view->sprayStains()[i]), 1);
        if (lift) up();
        wiped_ = now();
    }
    // The first fresh item has popped out of the bag 4 s after the wiping finished.
    void waitForTheFood() { until(wiped_ + 4.1); }
    // Puts the item of placing step k (0..9) onto its outline.
    void placeStep(size_t k, bool lift = true) {
        const size_t i = size_t(fridge::kFreshOrder[k].item - 1);
        down(centreOf(*view->freshItems()[i]));
        move(centreOf(*view->silhouettes()[i]));
        if (lift) up();
    }
    void placeAll() {
        for (size_t k = 0; k < 10; ++k) placeStep(k);
    }
    void closeTheDoor() {
        tap(centreOf(*view->openDoor()));
        closed_ = now();
    }
    // The whole level up to the closed door.
    void playToTheEnd() {
        openTheDoor();
        waitForTheBins();
        throwAll();
        pickTheBottle();
        sprayAll();
        pickTheSponge();
        wipeAll();
        waitForTheFood();
        placeAll();
        closeTheDoor();
    }

    Fridge_View* view = nullptr;
    double opened_ = 0, cleared_ = 0, sprayed_ = 0, wiped_ = 0, closed_ = 0;

private:
    enum class Kind { Down, Move, Up };
    void send(Kind k, Vec2 canvas) {
        if (k != Kind::Up) last_ = view->convertToNodeSpace(canvas);
        if (k == Kind::Down) game_.test().touchDown(canvas, 0);
        if (k == Kind::Move) game_.test().touchMove(canvas, 0);
        if (k == Kind::Up) game_.test().touchUp(canvas, 0);
    }
    const std::vector<std::string>& lines() { return game_.test().trace().lines; }

    gametest::Game game_;
    size_t start_ = 0;
    Vec2 last_;
};

}  // namespace fridgetest
