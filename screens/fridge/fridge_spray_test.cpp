// The fridge's spray and sponge by touch: the looping spray sound's ids, one spot per move under
// the nozzle, the end of spraying (once), 49 wipes a stain, the sponge sound, and the end of wiping
// when the finger lifts, which brings the fresh food.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "screens/fridge/fridge_test_support.h"

namespace {

using eng::Vec2;
using fridge::kToolAway;
using fridge::kToolRest;
using fridgetest::centreOf;
using fridgetest::Fridge_Game;
using fridgetest::near;

// A game with the spoilt food gone and the spray bottle just picked up.
class FridgeSpray : public ::testing::Test {
protected:
    FridgeSpray() {
        game.openTheDoor();
        game.waitForTheBins();
        game.throwAll();
        game.until(game.cleared_ + 4.6);
        mark = game.mark();
        game.pickTheBottle();
    }
    // The stains whose boxes meet the sponge's now.
    std::set<size_t> underSponge() {
        std::set<size_t> out;
        for (size_t i = 0; i < 18; ++i)
            if (v.sponge()->getBoundingBox().intersectsRect(v.sprayStains()[i]->getBoundingBox()))
                out.insert(i);
        return out;
    }

    Fridge_Game game;
    Fridge_View& v = *game.view;
    size_t mark = 0;
};

TEST_F(FridgeSpray, EachPickUpStartsAPausedLoopThatMovesResumeAndTheLiftPauses) {
    const unsigned first = v.sprayLoopId();
    EXPECT_EQ(v.sprayState(), Fridge_View::kToolHeld);
    EXPECT_EQ(game.since(mark, {"effect"}),
              (std::vector<std::string>{
                  "effect play category_selection_3.mp3 id=" + std::to_string(first - 1) + " once",
                  "effect play spray.mp3 id=" + std::to_string(first) + " loop",
                  "effect pause " + std::to_string(first)}));
    EXPECT_TRUE(game.engine().audio().effectPaused(first));

    size_t m = game.mark();
    game.move({200, 600});
    EXPECT_EQ(game.since(m, {"effect"}), std::vector<std::string>{"effect resume " + std::to_string(first)});
    EXPECT_FALSE(game.engine().audio().effectPaused(first));
    EXPECT_TRUE(near(v.sprayBottle()->getPosition(), {200, 600}));
    EXPECT_FLOAT_EQ(v.sprayBottle()->getRotation(), 25);
    EXPECT_TRUE(near(v.sprayBottle()->getAnchorPoint(), {0.45f, 0.3f}, 1e-6f));
    EXPECT_TRUE(near(v.sprayMist()->getPosition(), {200 + 50 * 1024.0f / 768, 600 + 110 * 768.0f / 1024}));
    EXPECT_TRUE(near(v.sprayNozzle()->getPosition(), {280, 675}));
    EXPECT_TRUE(v.sprayMist()->isVisible());

    m = game.mark();
    game.up();
    const double t = game.now();
    EXPECT_EQ(game.since(m, {"effect"}), (std::vector<std::string>{"effect pause " + std::to_string(first),
                                                                   "effect play tool_back_to_place.mp3 id=" +
                                                                       std::to_string(first + 1) + " once"}));
    EXPECT_EQ(v.sprayState(), Fridge_View::kToolPutBack);
    EXPECT_FALSE(v.sprayMist()->isVisible());
    game.until(t + 1.0);
    EXPECT_TRUE(near(v.sprayBottle()->getPosition(), kToolRest));
    EXPECT_FLOAT_EQ(v.sprayBottle()->getRotation(), 25);  // it keeps its tilt

    // A second pick-up starts another loop; the first stays paused.
    game.down(centreOf(*v.sprayBottle()));
    EXPECT_GT(v.sprayLoopId(), first);
    game.move({200, 600});
    EXPECT_TRUE(game.engine().audio().effectPaused(first));
    EXPECT_FALSE(game.engine().audio().effectPaused(v.sprayLoopId()));
}

TEST_F(FridgeSpray, OnlyTheLowestSpotUnderTheNozzleIsSprayedAndAHigherOneWaitsForItToLeave) {
    // Spots 7 and 8 stand side by side; the nozzle between them covers both.
    const eng::Rect seven = v.dirtSpots()[6]->getBoundingBox(), eight = v.dirtSpots()[7]->getBoundingBox();
    const Vec2 between{(eight.origin.x + eight.size.width + seven.origin.x) / 2, 346.06f};
    const Vec2 finger = between - Vec2{80, 75};
    game.move(finger);
    ASSERT_TRUE(v.sprayNozzle()->getBoundingBox().intersectsRect(eight));
    const double t = game.now();
    EXPECT_TRUE(v.sprayStains()[6]->isVisible());
    EXPECT_EQ(v.sprayStains()[6]->getOpacity(), 250);
    EXPECT_FALSE(v.sprayStains()[7]->isVisible());

    // Every move sprays 7 again while it stays, 1 s and then a 0.2 s move away.
    while (game.now() < t + 0.98) game.rub(finger, 1, 0.5f);
    EXPECT_FALSE(v.sprayStains()[7]->isVisible());
    while (game.now() < t + 1.25 && !v.sprayStains()[7]->isVisible()) game.rub(finger, 1, 0.5f);
    EXPECT_TRUE(v.sprayStains()[7]->isVisible());
    EXPECT_EQ(v.sprayStains()[7]->getOpacity(), 250);
    EXPECT_FALSE(v.dirtSpots()[6]->isVisible());
    game.seconds(1.5);
    EXPECT_GT(v.dirtSpots()[6]->getPositionX(), 1500);
}

TEST_F(FridgeSpray, SprayingEndsOnceWhenAllEighteenAreFoamAndTheSpongeComes) {
    game.sprayAll(false);
    const double t = game.sprayed_;
    EXPECT_EQ(v.sprayState(), Fridge_View::kToolFinished);
    const std::vector<std::string> sounds = game.sounds(mark);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "well_done_02.mp3"), 1);
    EXPECT_NEAR(game.timeOf(mark, "effect stop-all"), t, 1e-3);
    EXPECT_FALSE(v.sprayMist()->isVisible());

    // More moves while the stains still stand at 250 do not end it again.
    game.rub(game.nozzleOn(1), 10);
    game.up();
    const std::vector<std::string> after = game.sounds(mark);
    EXPECT_EQ(std::count(after.begin(), after.end(), "well_done_02.mp3"), 1);
    EXPECT_EQ(v.sprayState(), Fridge_View::kToolFinished);

    game.until(t + 1.0);
    for (eng::Sprite* stain : v.sprayStains()) EXPECT_EQ(stain->getOpacity(), 255);
    game.until(t + 1.5);
    EXPECT_TRUE(near(v.sprayBottle()->getPosition(), kToolAway));
    game.until(t + 2.0);
    EXPECT_TRUE(near(v.sponge()->getPosition(), kToolRest));
    EXPECT_TRUE(near(v.soapBubbles()->getPosition(), kToolRest));
}

class FridgeSponge : public FridgeSpray {
protected:
    FridgeSponge() {
        game.sprayAll();
        spongeMark = game.mark();
        game.pickTheSponge();
    }
    size_t spongeMark = 0;
};

TEST_F(FridgeSponge, FortyNineMovesClearEveryStainUnderItInTheSameEvents) {
    EXPECT_EQ(game.sounds(spongeMark), std::vector<std::string>{"category_selection_3.mp3"});
    EXPECT_EQ(v.spongeState(), Fridge_View::kToolHeld);
    EXPECT_EQ(v.sponge()->getLocalZOrder(), 5);

    // Between stains 7 and 8, which squeaks (8).
    const Vec2 at{646.28f, 346.06f};
    game.move(at);
    const double first = game.now();
    EXPECT_TRUE(near(v.soapBubbles()->getPosition(), at + Vec2{50 * 1024.0f / 768, 110 * 768.0f / 1024}));
    const std::set<size_t> under = underSponge();
    ASSERT_TRUE(under.count(6) && under.count(7));
    game.rub(at, 47, 0);
    for (size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(v.sprayStains()[i]->getOpacity(), under.count(i) ? 15 : 255) << i + 1;
        EXPECT_TRUE(v.wipeArrows()[i]->isVisible()) << i + 1;
    }
    game.rub(at, 1, 0);
    game.frames();  // the arrows hide in the frame after
    for (size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(v.sprayStains()[i]->getOpacity(), under.count(i) ? 0 : 255) << i + 1;
        EXPECT_EQ(v.wipeArrows()[i]->isVisible(), !under.count(i)) << i + 1;
    }
    // Scheduled on every one of those moves, it keeps its first due time: 1.5 s and 0.79 s later.
    game.until(first + 3);
    const std::vector<std::string> squeaks = game.timed(spongeMark, "sponge.mp3");
    ASSERT_EQ(squeaks.size(), 2u);
    EXPECT_NEAR(std::stod(squeaks[0]) - first, 1.5, 1e-3);
    EXPECT_NEAR(std::stod(squeaks[1]) - first, 2.29, 1.0 / 60);  // in the first frame at or after

    // Over a wiped squeaking stain it is heard again; over 17 and 18 it is not.
    size_t m = game.mark();
    game.rub(at, 1, 0);
    game.until(game.now() + 1.6);
    EXPECT_EQ(game.timed(m, "sponge.mp3").size(), 1u);
    game.until(game.now() + 1);
    m = game.mark();
    game.rub(centreOf(*v.sprayStains()[16]), 3);
    ASSERT_FALSE(underSponge().count(1) || underSponge().count(3) || underSponge().count(5) ||
                 underSponge().count(7) || underSponge().count(9));
    game.until(game.now() + 3);
    EXPECT_TRUE(game.timed(m, "sponge.mp3").empty());
}

TEST_F(FridgeSponge, LiftedWhileWipingItGoesBackToRest) {
    game.rub(centreOf(*v.sprayStains()[0]), 3);
    const size_t m = game.mark();
    game.up();
    const double t = game.now();
    EXPECT_EQ(v.spongeState(), Fridge_View::kToolPutBack);
    EXPECT_EQ(game.sounds(m), std::vector<std::string>{"tool_back_to_place.mp3"});
    game.until(t + 1);
    EXPECT_TRUE(near(v.sponge()->getPosition(), kToolRest));
    EXPECT_TRUE(near(v.soapBubbles()->getPosition(), kToolRest));
    game.down(centreOf(*v.sponge()));
    EXPECT_EQ(v.spongeState(), Fridge_View::kToolHeld);
}

TEST_F(FridgeSponge, WipingEndsWhenTheFingerLiftsAndTheFreshFoodArrives) {
    game.wipeAll(false);
    for (eng::Sprite* a : v.wipeArrows()) EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(v.spongeState(), Fridge_View::kToolHeld);
    const size_t m = game.mark();
    game.up();
    const double t = game.now();
    EXPECT_EQ(game.sounds(m),
              (std::vector<std::string>{"tool_back_to_place.mp3", "shiny_02.mp3", "fix_success.mp3"}));
    EXPECT_EQ(v.spongeState(), Fridge_View::kToolFinished);
    for (eng::Sprite* s : v.sprayStains()) EXPECT_FALSE(s->isVisible());
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_TRUE(near(v.silhouettes()[i]->getPosition(), fridge::kSilhouettePlaces[i])) << i + 1;
        EXPECT_EQ(v.silhouettes()[i]->getOpacity(), 0);
    }
    game.frames();
    EXPECT_TRUE(v.shineBurst()->isVisible());

    game.until(t + 1.5);
    EXPECT_TRUE(near(v.sponge()->getPosition(), kToolAway));
    EXPECT_TRUE(near(v.soapBubbles()->getPosition(), kToolAway));
    game.until(t + 2.0);
    EXPECT_FALSE(v.shineBurst()->isVisible());
    EXPECT_FALSE(v.freshItems()[0]->isVisible());
    game.until(t + 3.0);
    EXPECT_NEAR(game.timeOf(m, "lets_put_some_fresh_stuff_in.mp3") - t, 3.0, 1e-3);
    for (eng::Sprite* s : v.silhouettes()) EXPECT_EQ(s->getOpacity(), 255);
    EXPECT_TRUE(near(v.craftBagBack()->getPosition(), fridge::kBagPoint));
    EXPECT_TRUE(near(v.craftBagFront()->getPosition(), fridge::kBagPoint));
    for (eng::Sprite* item : v.freshItems()) {
        EXPECT_TRUE(item->isVisible());
        if (item != v.freshItems()[5]) {
            EXPECT_TRUE(near(item->getPosition(), fridge::kBagPoint));
        }
    }
    game.until(t + 4.0);
    EXPECT_TRUE(near(v.freshItems()[5]->getPosition(), {339.29f, 407.96f}));

    // Another touch's end does not do it again.
    const size_t again = game.mark();
    game.tap({600, 700});
    EXPECT_TRUE(game.sounds(again).empty());
}

TEST(FridgeSprayAndSponge, PickingTheSpongeUpStopsTheBottleWhereItIsAndTheSpongesArrival) {
    Fridge_Game game;
    Fridge_View& v = *game.view;
    game.openTheDoor();
    game.waitForTheBins();
    game.throwAll();
    game.pickTheBottle();
    game.sprayAll();
    const double t = game.sprayed_;
    // At 1.4 s the bottle is on its way out and the sponge has just come onto the canvas.
    game.until(t + 1.4);
    const eng::Rect box = v.sponge()->getBoundingBox();
    ASSERT_GT(box.origin.x + box.size.width, 2);
    game.down({box.origin.x + box.size.width - 1, box.origin.y + box.size.height / 2});
    EXPECT_EQ(v.spongeState(), Fridge_View::kToolHeld);
    const Vec2 bottle = v.sprayBottle()->getPosition();
    EXPECT_GT(bottle.x, kToolAway.x + 10);
    const Vec2 sponge = v.sponge()->getPosition();
    game.until(t + 2.0);
    EXPECT_TRUE(near(v.sprayBottle()->getPosition(), bottle));
    // Only the finger moves it now; let go, it comes to rest at the rest point.
    EXPECT_TRUE(near(v.sponge()->getPosition(), sponge));
    game.up();
    game.seconds(1.1);
    EXPECT_TRUE(near(v.sponge()->getPosition(), kToolRest));
}

}  // namespace
