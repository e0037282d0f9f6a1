// The fridge's last task by touch: the fresh food in its fixed order (refusals, drops, pop-outs,
// jumps that a held item keeps making), then closing the door once, View_Done and the next button.
#include <gtest/gtest.h>

#include "screens/fridge/fridge_test_support.h"

namespace {

using eng::Vec2;
using fridge::kFreshOrder;
using fridgetest::centreOf;
using fridgetest::Fridge_Game;
using fridgetest::near;

// A game played up to the fresh food, the first item out of the bag.
class FridgeFresh : public ::testing::Test {
protected:
    FridgeFresh() {
        game.openTheDoor();
        game.waitForTheBins();
        game.throwAll();
        game.pickTheBottle();
        game.sprayAll();
        game.pickTheSponge();
        game.wipeAll();
        game.waitForTheFood();
    }
    eng::Sprite* item(size_t step) { return v.freshItems()[size_t(kFreshOrder[step].item - 1)]; }
    int32_t state(size_t step) { return v.freshState()[size_t(kFreshOrder[step].item - 1)]; }
    Vec2 outline(size_t step) { return centreOf(*v.silhouettes()[size_t(kFreshOrder[step].item - 1)]); }

    Fridge_Game game;
    Fridge_View& v = *game.view;
};

TEST_F(FridgeFresh, OnlyTheNextItemReactsDroppedItJumpsBackAndPlacedItLandsOnItsOutline) {
    for (size_t k = 0; k < 10; ++k) {
        const fridge::Fresh_Step& step = kFreshOrder[k];
        SCOPED_TRACE("step " + std::to_string(k + 1) + ", item " + std::to_string(step.item));
        // Every other item, in the bag or on its outline, ignores a touch.
        size_t m = game.mark();
        for (size_t j = 0; j < 10; ++j)
            if (j != k) game.tap(centreOf(*item(j)));
        EXPECT_TRUE(game.sounds(m).empty());
        for (size_t j = 0; j < 10; ++j)
            EXPECT_EQ(state(j), j < k ? Fridge_View::kFreshPlaced : Fridge_View::kFreshWaiting);

        // Taken and dropped short of its outline: it jumps back to its return point.
        m = game.mark();
        game.down(centreOf(*item(k)));
        EXPECT_EQ(game.sounds(m), std::vector<std::string>{"category_selection_3.mp3"});
        EXPECT_EQ(state(k), Fridge_View::kFreshHeld);
        EXPECT_EQ(item(k)->getLocalZOrder(), 3);
        const Vec2 away = centreOf(*item(k)) + (outline(k) - centreOf(*item(k))) * 0.3f;
        game.move(away);
        EXPECT_EQ(item(k)->getLocalZOrder(), step.heldZ);
        EXPECT_EQ(state(k), Fridge_View::kFreshHeld);
        m = game.mark();
        game.up(away);
        EXPECT_EQ(game.sounds(m), std::vector<std::string>{"tool_back_to_place.mp3"});
        EXPECT_EQ(state(k), Fridge_View::kFreshWaiting);
        EXPECT_EQ(item(k)->getLocalZOrder(), 2);
        game.seconds(1);
        EXPECT_TRUE(near(item(k)->getPosition(), step.returnPoint));

        // Taken again and put on its outline: its voice, the pop, the jump there.
        game.down(centreOf(*item(k)));
        m = game.mark();
        game.move(outline(k));
        const double t = game.now();
        std::vector<std::string> sounds;
        if (step.voice) sounds.push_back(step.voice);
        sounds.push_back("bubble_pop.mp3");
        EXPECT_EQ(game.sounds(m), sounds);
        EXPECT_EQ(state(k), Fridge_View::kFreshPlaced);
        game.move({600, 700});  // the finger no longer moves it
        game.up();
        game.until(t + 1);
        EXPECT_TRUE(near(item(k)->getPosition(), fridge::kSilhouettePlaces[size_t(step.item - 1)]));
        EXPECT_FLOAT_EQ(item(k)->getScaleX(), 1.1f);
        // The next one pops out of the bag two seconds on, with the click.
        game.until(t + 2);
        EXPECT_NEAR(game.timeOf(m, "button_press.mp3") - t, 2.0, 1e-3);
        game.until(t + 3);
        if (k + 1 < 10) {
            EXPECT_TRUE(near(item(k + 1)->getPosition(), step.nextPopOut));
            EXPECT_EQ(state(k + 1), Fridge_View::kFreshWaiting);
        }
    }
    for (int32_t s : v.freshState()) EXPECT_EQ(s, Fridge_View::kFreshAllPlaced);
}

TEST_F(FridgeFresh, TheNextItemCanBeTakenFromTheBagAndOnlyTheFingerMovesIt) {
    game.placeStep(0);
    // Item 9 still sits at the bag point, behind the bag's front; the others there do not react.
    ASSERT_TRUE(near(item(1)->getPosition(), fridge::kBagPoint));
    game.down(fridge::kBagPoint);
    EXPECT_EQ(state(1), Fridge_View::kFreshHeld);
    for (size_t j = 2; j < 10; ++j) EXPECT_EQ(state(j), Fridge_View::kFreshWaiting);
    // Held still, its pop-out no longer carries it.
    game.seconds(3.1);
    EXPECT_TRUE(near(item(1)->getPosition(), fridge::kBagPoint));
    game.move(outline(1));
    EXPECT_EQ(state(1), Fridge_View::kFreshPlaced);
}

TEST_F(FridgeFresh, WhenAllArePlacedTheBagLeavesAndTheDoorClosesOnceOnlyAfterTheLift) {
    for (size_t k = 0; k < 9; ++k) game.placeStep(k);
    game.seconds(3.1);  // the tenth out of the bag
    size_t m = game.mark();
    game.tap(centreOf(*v.openDoor()));
    EXPECT_TRUE(game.sounds(m).empty());
    EXPECT_EQ(v.closeAllowed(), Fridge_View::kMayClose);

    game.placeStep(9, false);
    for (int32_t s : v.freshState()) EXPECT_EQ(s, Fridge_View::kFreshPlaced);
    m = game.mark();
    game.up();
    const double placed = game.now();
    for (int32_t s : v.freshState()) EXPECT_EQ(s, Fridge_View::kFreshAllPlaced);
    EXPECT_EQ(game.sounds(m), std::vector<std::string>{"tada_01.mp3"});
    EXPECT_EQ(v.closedDoor()->getGlobalZOrder(), 1);
    EXPECT_EQ(v.handle1()->getGlobalZOrder(), 2);
    EXPECT_EQ(v.handle2()->getGlobalZOrder(), 2);
    EXPECT_TRUE(near(v.hintHand()->getPosition(), {308.34f, 320.11f}));
    game.until(placed + 0.4);
    EXPECT_TRUE(near(v.closedDoor()->getPosition(), {546.94f, 285.16f}));
    EXPECT_TRUE(near(v.handle2()->getPosition(), {901.36f, 278.17f}));
    EXPECT_FALSE(v.closedDoor()->isVisible());
    // The dismissal the last drag started is over: the hand fades in where it points.
    game.until(placed + 1.5);
    EXPECT_EQ(v.hintHand()->getOpacity(), 255);
    EXPECT_TRUE(near(v.hintHand()->getPosition(), {308.34f, 320.11f}));
    game.until(placed + 2);
    EXPECT_TRUE(near(v.hintHand()->getPosition(), {315.34f, 320.11f}));
    EXPECT_TRUE(near(v.craftBagBack()->getPosition(), fridge::kBagAway));
    EXPECT_TRUE(near(v.craftBagFront()->getPosition(), fridge::kBagAway));
    EXPECT_NEAR(game.timeOf(m, "youve_got_skills.mp3") - placed, 1.0, 1e-3);

    // The door swings shut through its frames, last one first, and the girl comes back.
    m = game.mark();
    game.down(centreOf(*v.openDoor()));
    const double t = game.now();
    EXPECT_EQ(game.sounds(m), std::vector<std::string>{"door_close.mp3"});
    for (int32_t s : v.freshState()) EXPECT_EQ(s, Fridge_View::kFreshDoorShut);
    EXPECT_EQ(v.closeAllowed(), Fridge_View::kClosed);
    ASSERT_NE(v.confetti(), nullptr);
    EXPECT_EQ(v.children().back().get(), v.confetti());
    EXPECT_EQ(v.confetti()->imageName(), "New_one_Create.plist");
    EXPECT_TRUE(near(v.confetti()->getPosition(), {512, 870}));
    EXPECT_EQ(v.confetti()->getGlobalZOrder(), 10);
    EXPECT_FALSE(v.confetti()->isVisible());
    game.up();
    struct Look {
        double at;
        bool frames[3];
        bool open, closed;
    };
    const Look looks[] = {
        {0.15, {false, false, false}, true, false}, {0.25, {false, false, true}, false, false},
        {0.35, {false, true, false}, false, false}, {0.45, {true, false, false}, false, false},
        {0.55, {false, false, false}, false, true},
    };
    for (const Look& l : looks) {
        game.until(t + l.at);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(v.doorFrames()[i]->isVisible(), l.frames[i]) << l.at << " " << i;
        EXPECT_EQ(v.openDoor()->isVisible(), l.open) << l.at;
        EXPECT_EQ(v.closedDoor()->isVisible(), l.closed) << l.at;
        EXPECT_EQ(v.handle1()->isVisible(), l.closed) << l.at;
        EXPECT_EQ(v.handle2()->isVisible(), l.closed) << l.at;
    }
    EXPECT_TRUE(near(v.hintHand()->getPosition(), {2000, 2000}));
    game.until(t + 0.75);
    EXPECT_NEAR(v.handle2()->getRotation(), -25, 1e-3);
    game.until(t + 1.0);
    EXPECT_NEAR(v.handle2()->getRotation(), 0, 1e-3);
    EXPECT_TRUE(v.confetti()->isVisible());
    // A second touch on the door's place does nothing; nor does the next button's place yet.
    m = game.mark();
    game.tap(centreOf(*v.closedDoor()));
    game.tap({977.24f, 613.62f});
    EXPECT_TRUE(game.sounds(m).empty());
    game.until(t + 2);
    for (eng::Sprite* part : {v.girlBody(), v.girlHair(), v.girlEyesClosed()})
        EXPECT_TRUE(near(part->getPosition(), {177.55f, 239.24f}));
    EXPECT_EQ(game.sounds(m), (std::vector<std::string>{"great_job_02.mp3", "win_contest_music.mp3"}));
    EXPECT_NEAR(game.timeOf(m, "win_contest_music.mp3") - t, 2.0, 1e-3);
    EXPECT_TRUE(near(v.nextButton()->getPosition(), {977.24f, 613.62f}));
    game.until(t + 3);
    EXPECT_FALSE(v.confetti()->isVisible());
}

TEST(FridgeLevel, PlayedToTheEndItsNextButtonOpensTheBetweenLevelsScreen) {
    Fridge_Game game;
    LEVEL_NO = 2;  // as the level select leaves it for the fridge
    game.playToTheEnd();
    game.until(game.closed_ + 2.1);
    const size_t m = game.mark();
    game.down(centreOf(*game.view->nextButton()));
    EXPECT_EQ(game.sounds(m), std::vector<std::string>{"button_press.mp3"});
    game.frames();
    EXPECT_EQ(game.screenName(), "LoadingScreen_Morvel");
    EXPECT_EQ(LEVEL_NO, 2);  // the fridge leaves the number to the between-levels screen
}

}  // namespace
