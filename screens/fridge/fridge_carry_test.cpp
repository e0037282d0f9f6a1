// Every object the fridge lets the finger carry, dropped and grabbed again while it is still on
// its way back, then dropped again: it comes to rest at its home, on the canvas.
#include <gtest/gtest.h>

#include <functional>

#include "app/level_property_test_support.h"
#include "screens/fridge/fridge_test_support.h"

namespace {

using eng::Vec2;
using fridgetest::Fridge_Game;
using fridgetest::near;
using namespace fridge;

struct Carry_Case {
    const char* name;
    std::function<void(Fridge_Game&)> reach;  // plays up to the moment the object can be taken
    std::function<eng::Node*(Fridge_View&)> object;
    Vec2 home;  // design point
};

void toTheBins(Fridge_Game& g) {
    g.openTheDoor();
    g.waitForTheBins();
}
void toTheBottle(Fridge_Game& g) {
    toTheBins(g);
    g.throwAll();
    g.until(g.cleared_ + 4.6);
}
void toTheSponge(Fridge_Game& g) {
    toTheBottle(g);
    g.pickTheBottle();
    g.sprayAll();
    g.until(g.sprayed_ + 2.05);
}
void toTheFood(Fridge_Game& g) {
    toTheSponge(g);
    g.pickTheSponge();
    g.wipeAll();
    g.waitForTheFood();
}

const Carry_Case kCases[] = {
    {"spoiltItem", toTheBins, [](Fridge_View& v) { return v.spoiltItems()[0]; }, kSpoiltItems[0].home},
    {"sprayBottle", toTheBottle, [](Fridge_View& v) { return v.sprayBottle(); }, kToolRest},
    {"sponge", toTheSponge, [](Fridge_View& v) { return v.sponge(); }, kToolRest},
    {"freshItem", toTheFood, [](Fridge_View& v) { return v.freshItems()[size_t(kFreshOrder[0].item - 1)]; },
     kFreshOrder[0].returnPoint},
};

class FridgeCarry : public ::testing::TestWithParam<std::tuple<Carry_Case, int>> {};

TEST_P(FridgeCarry, DroppedGrabbedOnItsWayBackAndDroppedAgainItRestsAtHome) {
    const auto& [c, gap] = GetParam();
    if (gametest::kUnderSanitizers && gap != 1) GTEST_SKIP() << "one gap only, under the sanitizers";
    Fridge_Game g;
    c.reach(g);
    eng::Node* object = c.object(*g.view);
    gametest::expectRestsAtHomeAfterTheRace(g.game(), object, gap,
                                            {c.home.x * g.view->sx, c.home.y * g.view->sy});
}

INSTANTIATE_TEST_SUITE_P(Objects, FridgeCarry,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(1, 2, 10)),
                         gametest::Carry_Case_Name());

}  // namespace

namespace {

// A tool on its way out after its task: touched, it stays on its way and its task stays done.
TEST(FridgeToolsLeaving, NeitherTheBottleNorTheSpongeCanBeTakenBackAndNoTaskRunsTwice) {
    Fridge_Game g;
    Fridge_View& v = *g.view;
    toTheSponge(g);
    // The bottle left 2 s ago; catch it on the canvas if it still is.
    g.until(g.sprayed_ + 0.3);
    g.down(fridgetest::centreOf(*v.sprayBottle()));
    EXPECT_EQ(v.sprayState(), Fridge_View::kToolFinished);
    g.up();
    g.until(g.sprayed_ + 2.05);
    g.pickTheSponge();
    g.wipeAll();
    size_t m = g.mark();
    g.until(g.wiped_ + 0.3);  // the sponge on its way out
    g.down(fridgetest::centreOf(*v.sponge()));
    g.move(fridgetest::centreOf(*v.sprayStains()[0]));
    g.up();
    EXPECT_EQ(v.spongeState(), Fridge_View::kToolFinished);
    g.seconds(1.5);
    EXPECT_LT(v.sponge()->getPositionX(), 0);
    EXPECT_LT(v.sprayBottle()->getPositionX(), 0);
    const auto shiny = g.since(m, {"effect play shiny_02.mp3"});
    EXPECT_TRUE(shiny.empty()) << "the wiping finished again";
    // The food came once, and the first item pops out of the bag as it should.
    g.waitForTheFood();
    EXPECT_TRUE(near(v.freshItems()[size_t(kFreshOrder[0].item - 1)]->getPosition(), kFirstPopOut, 0.5f));
}

// NO brings back what was playing when the popup opened, not a loop the level had paused.
TEST(FridgePopup, NoLeavesThePausedSprayLoopPaused) {
    Fridge_Game g;
    Fridge_View& v = *g.view;
    toTheBottle(g);
    g.down(fridgetest::centreOf(*v.sprayBottle()));
    g.move(fridgetest::centreOf(*v.sprayBottle()) + Vec2{5, 5});
    g.up();  // the loop is paused
    const unsigned loop = v.sprayLoopId();
    ASSERT_TRUE(g.engine().audio().effectPaused(loop));
    g.anyKey();
    ASSERT_EQ(g.popups().size(), 1u);
    g.tapCanvas(gametest::Game::centreOf(*g.popups().back()->no()));
    EXPECT_TRUE(g.engine().audio().effectPaused(loop));
    EXPECT_FALSE(g.engine().isPaused());
}

}  // namespace
