// The fridge's first task by touch: opening the door, the 6 s wait, throwing each item into its own
// bin, items going home, the hint hand, and the clear-out when the finger lifts after the tenth.
#include <gtest/gtest.h>

#include "screens/fridge/fridge_test_support.h"

namespace {

using eng::Vec2;
using fridgetest::centreOf;
using fridgetest::Fridge_Game;
using fridgetest::near;

// Items are numbered from 1 here, as kSnakeItem is, while the view's arrays start at 0. An n of 0
// would wrap round to a huge index.
eng::Sprite* item(Fridge_Game& g, int n) {
    return g.view->spoiltItems()[size_t(n - 1)];
}

TEST(FridgeDoor, OpensOnceEvenWhileSlidingInAndRevealsTheLevel) {
    Fridge_Game game;
    Fridge_View& v = *game.view;
    // Before it slides in, a touch where it will stand finds nothing.
    game.until(0.5);
    // The closed door's box is not under this point yet, so the touch fails the box check and the
    // state stays closed.
    game.tap({700, 285});
    EXPECT_EQ(v.doorState(), Fridge_View::kDoorClosed);

    game.until(1.5);
    // Taken before the touch and used again at the end of the test, so that the voice and both
    // whooshes are found from the same starting point.
    const size_t mark = game.mark();
    game.down(centreOf(*v.closedDoor()));
    // The moment of the touch; every later time in this test counts from it, as the delays in
    // openDoorTest do.
    const double t = game.now();
    EXPECT_EQ(v.doorState(), Fridge_View::kDoorOpened);
    EXPECT_EQ(game.sounds(mark), std::vector<std::string>{"door_open.mp3"});
    for (eng::Sprite* spot : v.dirtSpots()) EXPECT_TRUE(spot->isVisible());
    for (int n = 1; n <= 10; ++n) {
        EXPECT_TRUE(item(game, n)->isVisible());
        EXPECT_TRUE(near(item(game, n)->getPosition(), fridge::kSpoiltItems[n - 1].home)) << n;
    }
    EXPECT_TRUE(v.snakeTail()->isVisible());
    for (eng::Sprite* bee : v.bees()) EXPECT_TRUE(bee->isVisible());
    for (eng::Sprite* bee : v.differentBees()) EXPECT_TRUE(bee->isVisible());
    game.up();

    // The door swings open through its frames.
    struct Look {
        // Seconds after the touch, followed by what should be visible then.
        double at;
        bool frames[3];
        bool open, closed, handle;
    };
    // The changes fall on whole tenths of a second, so each look is taken halfway between two of
    // them, where a frame more or less cannot alter the answer. The closed door and its handle go
    // at 0.2 s: still there at 0.15, gone at 0.25.
    const Look looks[] = {
        {0.05, {false, false, false}, false, true, true},  {0.15, {true, false, false}, false, true, true},
        {0.25, {false, true, false}, false, false, false}, {0.35, {false, false, true}, false, false, false},
        {0.45, {false, false, false}, true, false, false},
    };
    for (const Look& l : looks) {
        game.until(t + l.at);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(v.doorFrames()[i]->isVisible(), l.frames[i]) << l.at << " " << i;
        EXPECT_EQ(v.openDoor()->isVisible(), l.open) << l.at;
        EXPECT_EQ(v.closedDoor()->isVisible(), l.closed) << l.at;
        EXPECT_EQ(v.handle1()->isVisible(), l.handle) << l.at;
    }
    // A second touch on the door's place does nothing.
    const size_t again = game.mark();
    // The door's state is no longer closed, so the touch returns before any sound is played.
    game.tap({700, 285});
    EXPECT_TRUE(game.sounds(again).empty());

    // The girl visits, the voice asks, the bins slide in and the food becomes movable.
    game.until(t + 2.0);
    // In after a 1 s delay and a 1 s move. By 5 s she has also waited 2 s and taken 1 s to leave,
    // each part to its own x.
    EXPECT_TRUE(near(v.girlBody()->getPosition(), {177.55f, 239.24f}));
    EXPECT_TRUE(near(v.girlHair()->getPosition(), {177.55f, 239.24f}));
    game.until(t + 5.0);
    EXPECT_TRUE(near(v.girlBody()->getPosition(), {-500, 239.24f}));
    EXPECT_TRUE(near(v.girlEyesClosed()->getPosition(), {-462.06f, 239.24f}));
    // Just short of the 6 s callback that unlocks the food. The next look, at 6.6 s, also finds
    // the green bin at the end of its slide.
    game.until(t + 5.98);
    EXPECT_EQ(v.spoiltUnlocked(), Fridge_View::kSpoiltLocked);
    game.until(t + 6.6);
    EXPECT_EQ(v.spoiltUnlocked(), Fridge_View::kSpoiltMovable);
    EXPECT_TRUE(near(v.brownBinBack()->getPosition(), {434.13f, 263.20f}));
    EXPECT_TRUE(near(v.brownBinFront()->getPosition(), {434.13f, 268.19f}));
    EXPECT_TRUE(near(v.greenBinBack()->getPosition(), {254.42f, 263.20f}));
    EXPECT_TRUE(near(v.greenBinFront()->getPosition(), {254.42f, 268.19f}));
    EXPECT_NEAR(game.timeOf(mark, "awww_lets_get_rid_of_the_bed_items.mp3") - t, 2.0, 1e-3);
    const std::vector<std::string> whooshes = game.timed(mark, "tool_back_to_place.mp3");
    ASSERT_EQ(whooshes.size(), 2u);  // the brown bin at 5 s, the green one at 6 s
    EXPECT_NEAR(std::stod(whooshes[0]) - t, 5.0, 1e-3);
    EXPECT_NEAR(std::stod(whooshes[1]) - t, 6.0, 1e-3);
}

TEST(FridgeDoor, TheHandDemonstratesOnceAndAnyDragEndsIt) {
    Fridge_Game game;
    Fridge_View& v = *game.view;
    game.openTheDoor();
    const double t = game.opened_;
    // The turn is over at 0.2 + 1 + 0.2 = 1.4 s; the move to the food then lasts until 1.7 s.
    game.until(t + 1.45);
    EXPECT_FLOAT_EQ(v.hintHand()->getRotation(), -130);
    game.until(t + 1.7);
    EXPECT_TRUE(near(v.hintHand()->getPosition(), {687.71f, 413.95f}));
    // The first leg of the first drag ends here: 1.7 + 5 s of waiting + 0.5 s of fading in + 0.6 s
    // of moving.
    game.until(t + 7.8);
    EXPECT_TRUE(near(v.hintHand()->getPosition(), {542.95f, 367.03f}));

    // A drag anywhere: it fades and goes to (2000, 2000), and the demonstration does not go on.
    game.down({100, 650});
    game.move({120, 650});
    game.up();
    game.seconds(0.7);  // 0.2 s fading, then 0.5 s away
    EXPECT_TRUE(near(v.hintHand()->getPosition(), {2000, 2000}));
    EXPECT_EQ(v.hintHand()->getOpacity(), 0);
    // That makes about 18.5 s since the door opened. The whole demonstration would last until 21.8
    // s, so a hand that had not been stopped would be in its second drag now.
    game.seconds(10);
    EXPECT_TRUE(near(v.hintHand()->getPosition(), {2000, 2000}));
    EXPECT_EQ(v.hintHand()->getOpacity(), 0);
}

TEST(FridgeSpoilt, WaitsSixSecondsThenLiftsUnderTheFinger) {
    Fridge_Game game;
    Fridge_View& v = *game.view;
    game.openTheDoor();
    // A tenth of a second before the food is unlocked: the touch hits the item, yet it has to stay
    // silent and leave the state alone.
    game.until(game.opened_ + 5.9);
    size_t mark = game.mark();
    game.tap(centreOf(*item(game, 4)));
    EXPECT_TRUE(game.sounds(mark).empty());
    EXPECT_EQ(v.spoiltState()[3], Fridge_View::kSpoiltWaiting);

    game.waitForTheBins();
    mark = game.mark();
    game.down(centreOf(*item(game, 4)));
    EXPECT_EQ(game.sounds(mark), std::vector<std::string>{"category_selection_3.mp3"});
    EXPECT_EQ(v.spoiltState()[3], Fridge_View::kSpoiltHeld);
    EXPECT_TRUE(near(item(game, 4)->getAnchorPoint(), {0.5f, 0.4f}, 1e-6f));
    EXPECT_FLOAT_EQ(item(game, 4)->getScaleX(), 1.2f);
    EXPECT_EQ(item(game, 4)->getLocalZOrder(), 1);
    // Only the item under the finger may change; the other nine boxes do not hold this point.
    for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(v.spoiltState()[size_t(n - 1)], Fridge_View::kSpoiltWaiting);
}

TEST(FridgeSpoilt, ReleasedShortOfTheZoneItGlidesHomeAndCanBeLiftedAgain) {
    Fridge_Game game;
    Fridge_View& v = *game.view;
    game.openTheDoor();
    game.waitForTheBins();
    // Item 3 is at index 2, in the table as in spoiltState().
    const Vec2 home = fridge::kSpoiltItems[2].home;
    game.down(centreOf(*item(game, 3)));
    game.move({900, 600});
    EXPECT_TRUE(near(item(game, 3)->getPosition(), {900, 600}));
    const size_t mark = game.mark();
    game.up({900, 600});
    const double t = game.now();
    EXPECT_EQ(game.sounds(mark), std::vector<std::string>{"tool_back_to_place.mp3"});
    EXPECT_EQ(v.spoiltState()[2], Fridge_View::kSpoiltWaiting);
    EXPECT_TRUE(near(item(game, 3)->getAnchorPoint(), {0.5f, 0.5f}, 1e-6f));
    EXPECT_FLOAT_EQ(item(game, 3)->getScaleX(), 1.0f);
    EXPECT_EQ(item(game, 3)->getLocalZOrder(), 0);
    game.until(t + 0.2);
    // Halfway through the 0.4 s glide the item should be midway between the release point and
    // home; the wider tolerance of 1 leaves room for the frame on which the look falls.
    EXPECT_TRUE(near(item(game, 3)->getPosition(), (Vec2{900, 600} + home) * 0.5f, 1));
    game.until(t + 0.4);
    EXPECT_TRUE(near(item(game, 3)->getPosition(), home));
    // The drop has put the item back to waiting, so the same touch must work a second time.
    game.down(centreOf(*item(game, 3)));
    EXPECT_EQ(v.spoiltState()[2], Fridge_View::kSpoiltHeld);
}

// Where the item's box just reaches the zone's right edge, at the zone's top, middle or bottom.
enum class Zone_Part { Top, Middle, Bottom };

// One throw: the item, numbered from 1, and the part of the zone its box should touch.
struct Throw_Case {
    int item;
    Zone_Part part;
};

class FridgeThrow : public ::testing::TestWithParam<Throw_Case> {};

TEST_P(FridgeThrow, EachItemJumpsIntoItsOwnBinWhateverPartOfTheZoneItTouches) {
    const auto [n, part] = GetParam();
    const fridge::Spoilt_Item& data = fridge::kSpoiltItems[n - 1];
    Fridge_Game game;
    Fridge_View& v = *game.view;
    game.openTheDoor();
    game.waitForTheBins();
    game.until(game.now() + 1);  // the bins have stopped

    eng::Sprite* it = item(game, n);
    game.down(centreOf(*it));
    const eng::Rect zone = v.throwZone()->getBoundingBox();
    const eng::Size size = it->getContentSize();
    // Anchor (0.5, 0.4) and scale 1.2 while held: 0.6 of the width left of the finger.
    const float x = zone.origin.x + zone.size.width + 0.6f * size.width - 2;
    // While held, the box reaches 0.48 of the height below the finger and 0.72 above. For an item
    // 100 high, Top puts the finger 46 above the zone's upper edge and Bottom 70 below its lower
    // edge; either way the box overlaps the zone by 2.
    const float y = part == Zone_Part::Top ? zone.origin.y + zone.size.height + 0.4f * 1.2f * size.height - 2
                    : part == Zone_Part::Middle ? zone.origin.y + zone.size.height / 2
                                                : zone.origin.y - 0.6f * 1.2f * size.height + 2;
    // At x the box's left edge is 2 inside the zone, so 6 further right leaves it 4 short and the
    // item must still be held.
    game.move({x + 6, y});  // not yet
    EXPECT_EQ(v.spoiltState()[size_t(n - 1)], Fridge_View::kSpoiltHeld);
    const bool brown = data.bin == fridge::Bin::Brown;
    eng::Sprite* back = brown ? v.brownBinBack() : v.greenBinBack();
    eng::Sprite* front = brown ? v.brownBinFront() : v.greenBinFront();
    // Read before the throw: the hop is measured from here and must end here again.
    const Vec2 backAt = back->getPosition();
    const size_t mark = game.mark();
    game.move({x, y});
    const double t = game.now();
    ASSERT_EQ(v.spoiltState()[size_t(n - 1)], Fridge_View::kSpoiltInBin);
    std::vector<std::string> sounds;
    // An item without a voice line has a null voice and makes only the bin sound. Where there is
    // one, the voice comes first.
    if (data.voice) sounds.push_back(data.voice);
    sounds.push_back("item_in_bin.mp3");
    EXPECT_EQ(game.sounds(mark), sounds);
    EXPECT_FLOAT_EQ(it->getScaleX(), 1.0f);

    eng::Sprite* otherFront = brown ? v.greenBinFront() : v.brownBinFront();
    EXPECT_EQ(front->getLocalZOrder(), 3);
    EXPECT_EQ(otherFront->getLocalZOrder(), 0);
    // The finger no longer moves it.
    game.move({x + 100, y});
    game.up();

    // Its bin hops and, half a second after the hop began, shakes; the other bin stays still.
    game.until(t + 0.3);
    // 0.3 s is the middle of the 0.6 s hop and so its highest point. Asking for only half of
    // binHop leaves room for frame timing.
    EXPECT_GT(back->getPositionY(), backAt.y + data.binHop * 0.5f);
    game.until(t + 0.5);
    EXPECT_FLOAT_EQ(back->getRotation(), 0.0f);
    game.until(t + 0.55);
    // The first angle is negative for both bins, -5 or -3, so a shake that has begun shows as a
    // rotation below 0.
    EXPECT_LT(back->getRotation(), 0.0f);
    // One sixtieth of a second after the nominal end of that step, 0.5 + 0.1 = 0.6 s.
    game.until(t + 37.0 / 60);  // the front's first 0.1 s step ends
    EXPECT_NEAR(front->getRotation(), brown ? -5.0f : -3.0f, 1e-3);
    EXPECT_FLOAT_EQ((brown ? v.greenBinBack() : v.brownBinBack())->getRotation(), 0.0f);
    // The item's 1 s jump has just ended; its turn, at 0.5 s, and the bin's hop, at 0.6 s, were
    // over before.
    game.until(t + 1.0);
    EXPECT_TRUE(near(it->getPosition(), data.landing));
    EXPECT_NEAR(it->getRotation(), data.turn, 1e-3);
    EXPECT_TRUE(near(back->getPosition(), backAt));
    if (n == fridge::kSnakeItem) {
        EXPECT_TRUE(near(v.snakeTail()->getPosition(), {257, 325}));
    }
    // Late enough for the slowest part, the green bin's back, whose four steps end at about 1.02
    // s.
    game.until(t + 1.5);
    EXPECT_FLOAT_EQ(back->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(front->getRotation(), 0.0f);
}

// Ten items at three heights make 30 cases, each run as a test with a game of its own.
std::vector<Throw_Case> allThrows() {
    std::vector<Throw_Case> out;
    for (int n = 1; n <= 10; ++n)
        for (Zone_Part p : {Zone_Part::Top, Zone_Part::Middle, Zone_Part::Bottom}) out.push_back({n, p});
    return out;
}

// Gives names such as item3_middle. The words must stay in the order of Zone_Part, because its
// value is the index, and each name must be unique within the suite.
std::string throwName(const ::testing::TestParamInfo<Throw_Case>& info) {
    const char* const parts[] = {"top", "middle", "bottom"};
    return "item" + std::to_string(info.param.item) + "_" + parts[int(info.param.part)];
}

INSTANTIATE_TEST_SUITE_P(FridgeSpoilt, FridgeThrow, ::testing::ValuesIn(allThrows()), throwName);

TEST(FridgeSpoilt, OverlappingItemsAreLiftedTogetherAndEachGoesIntoItsOwnBin) {
    Fridge_Game game;
    Fridge_View& v = *game.view;
    game.openTheDoor();
    game.waitForTheBins();
    // Item 2 dropped on item 1: on its way home it still covers item 1 when the finger comes back.
    const Vec2 one = centreOf(*item(game, 1));
    // Releasing item 2 on top of item 1 starts its 0.4 s glide home. The second touch follows at
    // once, while both boxes still hold the point.
    game.down(centreOf(*item(game, 2)));
    game.move(one);
    game.up(one);
    const size_t mark = game.mark();
    // pickSpoiltItems plays its sound once for each item it lifts, so two sounds mean two items.
    game.down(one);
    EXPECT_EQ(game.sounds(mark),
              (std::vector<std::string>{"category_selection_3.mp3", "category_selection_3.mp3"}));
    EXPECT_EQ(v.spoiltState()[0], Fridge_View::kSpoiltHeld);
    EXPECT_EQ(v.spoiltState()[1], Fridge_View::kSpoiltHeld);
    game.move({700, 500});
    EXPECT_TRUE(near(item(game, 1)->getPosition(), {700, 500}));
    EXPECT_TRUE(near(item(game, 2)->getPosition(), {700, 500}));
    // Both boxes meet the zone in the same move, and the loop in dragSpoiltItems throws both.
    game.move(centreOf(*v.throwZone()));
    game.up();
    EXPECT_EQ(v.spoiltState()[0], Fridge_View::kSpoiltInBin);
    EXPECT_EQ(v.spoiltState()[1], Fridge_View::kSpoiltInBin);
    game.seconds(1.1);
    // Thrown from one point, they still land about 195 apart, in different bins, because the table
    // decides.
    EXPECT_TRUE(near(item(game, 1)->getPosition(), {432, 286.16f}));
    EXPECT_TRUE(near(item(game, 2)->getPosition(), {237.44f, 310}));
}

TEST(FridgeSpoilt, TheClearOutStartsWhenTheFingerLiftsAfterTheTenthThrow) {
    Fridge_Game game;
    Fridge_View& v = *game.view;
    game.openTheDoor();
    game.waitForTheBins();
    for (int n = 1; n <= 9; ++n) game.throwItem(n);
    // Passing false keeps the finger down after the throw, so the release can be tested on its own
    // below.
    game.throwItem(10, false);
    for (int32_t s : v.spoiltState()) EXPECT_EQ(s, Fridge_View::kSpoiltInBin);
    // Longer than the 2 s the clear-out waits. If the tenth throw itself had started it, the bins
    // would be gone by now.
    game.seconds(3);
    EXPECT_TRUE(near(v.brownBinBack()->getPosition(), {434.13f, 263.20f}));
    EXPECT_TRUE(near(v.sprayBottle()->getPosition(), fridge::kToolAway));

    const size_t mark = game.mark();
    game.up();
    const double t = game.now();
    for (int32_t s : v.spoiltState()) EXPECT_EQ(s, Fridge_View::kSpoiltCleared);
    // Noted at the moment of release, before the bobbing has moved the arrow.
    const Vec2 arrow = v.wipeArrows()[0]->getPosition();
    // The 2 s wait and the 0.6 s slide are over. Items are checked for both bins, as the two
    // groups leave for different points.
    game.until(t + 2.6);
    const std::pair<eng::Node*, Vec2> gone[] = {
        {v.snakeTail(), {-200, 263.20f}},     {v.brownBinBack(), {-200, 263.20f}},
        {v.brownBinFront(), {-200, 268.19f}}, {v.greenBinBack(), {-380, 263.20f}},
        {v.greenBinFront(), {-380, 268.19f}}, {item(game, 2), {-200, 263.20f}},
        {item(game, 9), {-200, 263.20f}},     {item(game, 1), {-380, 268.19f}},
        {item(game, 10), {-380, 268.19f}},
    };
    for (const auto& [node, at] : gone) EXPECT_TRUE(near(node->getPosition(), at)) << node->imageName();
    game.until(t + 3.0);
    for (eng::Sprite* a : v.wipeArrows()) EXPECT_EQ(a->getOpacity(), 255);
    // Bee 2 and the first different bee show themselves again in their own cycles, off the canvas.
    for (eng::Sprite* bee :
         {v.bees()[0], v.bees()[2], v.bees()[3], v.bees()[4], v.differentBees()[1], v.differentBees()[2]})
        EXPECT_FALSE(bee->isVisible());
    EXPECT_TRUE(near(v.differentBees()[1]->getPosition(), {1200, 179.34f}));
    // The arrows bob by (5, 5) and back every second.
    game.until(t + 3.5);
    // Three whole bobs of 1 s and half of a fourth: the arrow is at the far end of its move. A
    // drift would show here as an extra offset.
    EXPECT_TRUE(near(v.wipeArrows()[0]->getPosition(), arrow + Vec2{5, 5}));
    game.until(t + 4.5);
    EXPECT_TRUE(near(v.sprayBottle()->getPosition(), fridge::kToolRest));
    // Four turns of 0.25 s follow the arrival at 4.5 s, the last of them back to 0.
    game.until(t + 5.5);
    EXPECT_FLOAT_EQ(v.sprayBottle()->getRotation(), 0.0f);
    // Exactly two whooshes since the release, from Run_Every in allThrownTest: the first after 2
    // s, the second 1 s later.
    const std::vector<std::string> whooshes = game.timed(mark, "tool_back_to_place.mp3");
    ASSERT_EQ(whooshes.size(), 2u);
    EXPECT_NEAR(std::stod(whooshes[0]) - t, 2.0, 1e-3);
    EXPECT_NEAR(std::stod(whooshes[1]) - t, 3.0, 1e-3);
}

}  // namespace
