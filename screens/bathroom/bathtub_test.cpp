// The bathtub close-up played by touch over the generated pack, from the bottles to the filling.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/level_property_test_support.h"
#include "engine/engine.h"
#include "screens/bathroom/bathroom_test_support.h"
#include "screens/bathroom/bathtub_view.h"
#include "screens/scene_flow.h"

namespace {

using bathtest::Bathroom_Game;
using bathtest::fingerFor;
using bathtest::near;
using bathtest::sizeOf;
using eng::Rect;
using eng::Vec2;

using Lines = std::vector<std::string>;

// At the fixture's default 1024 x 768 frame sx and sy are 1: Fill scales the clean water to 0.97 *
// sx by sy, and it ends at 0.97 by 1. So layout constants and offsets serve here as layer points,
// without conversion.
constexpr Vec2 kHome = kToolHome;

Vec2 centreOf(const eng::Node& n) {
    return Bathroom_Game::centreOf(n);
}

// Sound ids go up by one from play to play, loops included, so a test can work out an id by
// counting the plays before it.
std::string id(unsigned n) {
    return std::to_string(n);
}

// A fresh game opened on the bathtub, with the steps of a full playthrough. They build on each
// other and must run in the order drain, spray, scrubGreens, scrubDust: each starts from the tool
// that the one before has brought in, and the waits at their ends are as long as that arrival
// takes.
struct Tub {
    Tub() {
        game.open(&bathtubScene);
        s = game.screen<Bathroom_Cleaning>();
    }

    // Picked up on the floor and carried onto its shelf place in ten moves; the finger stays down.
    void carry(int n) { game.drag(centreOf(*s->bottle(n)), s->shelfPlace(n)->getPosition(), 10); }
    // The order 1, 2, 3 is required, as a bottle refuses to be picked up before its turn. The half
    // second after each drop outlasts the 0.3 s until the next hint. Three sounds a bottle use up
    // ids 1 to 9.
    void putBottlesAway() {
        for (int n = 1; n <= 3; ++n) {
            carry(n);
            game.up(s->shelfPlace(n)->getPosition());
            game.seconds(0.5);
        }
    }
    void tapWaterTool() { game.tap(centreOf(*s->waterTool())); }
    // Drained; ends when the blue bottle has arrived.
    void drain() {
        // After the tap the dirty water takes 1.5 s to sink, the whoosh is heard by 2.0 s, and at
        // 2.5 s the blue bottle stands at home with its arrows shown.
        putBottlesAway();
        tapWaterTool();
        game.seconds(2.5);
    }

    // Works from the boxes as they are at the call: a sprayed spot is scaled for 0.2 s, so a
    // finger worked out earlier may no longer fit. The other four spots are avoided because
    // Spray_Move shows the first hidden spot under the nozzle, whichever one the test meant.
    Vec2 sprayFinger(int n) {
        std::vector<Rect> avoid;
        for (int k = 1; k <= 5; ++k)
            if (k != n) avoid.push_back(s->liquidSpot(k)->getBoundingBox());
        // Spray_Move puts Blue_Hit at this offset from the finger, and it is that sprite's box,
        // not the bottle's, that has to meet the spot.
        const auto f = fingerFor(s->liquidSpot(n)->getBoundingBox(), sizeOf(*s->blueHit()), avoid, {-5, 62});
        EXPECT_TRUE(f) << "the blue bottle's nozzle cannot reach spot " << n << " alone";
        // The failed expectation above does not end the test, so a missing finger becomes the
        // layer's origin instead of an exception from value().
        return f.value_or(Vec2{});
    }
    // Spots 1 to 5, one move each, 0.5 s apart; the finger stays down.
    void sprayAll() {
        // One pick-up serves all five spots. The pause after each move is longer than the 0.4 s a
        // spot's burst waits; a second spray within that time would only retime the pending burst.
        game.down(centreOf(*s->blueBottle()));
        for (int n = 1; n <= 5; ++n) {
            game.move(sprayFinger(n));
            game.seconds(0.5);
        }
    }

    // There are two stains, so 3 - n is the other one: 1 gives 2 and 2 gives 1. The scrubber rubs
    // with its own box, hence no offset from the finger.
    Vec2 greenFinger(int n) {
        const std::vector<Rect> avoid{s->greenStain(3 - n)->getBoundingBox()};
        const auto f = fingerFor(s->greenStain(n)->getBoundingBox(), sizeOf(*s->greenScrubber()), avoid);
        EXPECT_TRUE(f) << "the green scrubber cannot reach green stain " << n << " alone";
        return f.value_or(Vec2{});
    }
    // The dust is rubbed by the hit sprite, which rides 50 points right of the finger and 25 below
    // it, so both the size and the offset are that sprite's and not the scrubber's.
    Vec2 dustFinger(int n) {
        const auto f = fingerFor(s->tubDust(n)->getBoundingBox(), sizeOf(*s->blackHit()),
                                 {s->tubDust(3 - n)->getBoundingBox()}, {50, -25});
        EXPECT_TRUE(f) << "the black hit sprite cannot reach tub dust " << n << " alone";
        return f.value_or(Vec2{});
    }
    // From the drained tub to the green scrubber at home.
    void spray() {
        sprayAll();
        // The fifth spot has already ended the task, so letting go only frees the finger. The wait
        // that follows covers the 2.3 s delay of the green arrows and the scrubber's way in.
        game.up(sprayFinger(5));
        game.seconds(2.3);
    }
    // From there to the black scrubber at home.
    void scrubGreens() {
        // The scrubber must already stand at home, or the touch picks up nothing. Forty-nine rubs
        // are exactly what one stain takes; the last one on the second stain ends the task.
        game.down(kHome);
        game.rub(greenFinger(1), 49);
        // Its burst turns it by a degree, which makes its box a little taller.
        game.frames(1);
        game.rub(greenFinger(2), 49);
        game.up(greenFinger(2));
        game.seconds(2.3);
    }
    void scrubDust() {
        // Returns straight after the last rub, without a wait, so that a caller can choose whether
        // to tap the water tool before or after its arrow is due.
        game.down(kHome);
        game.rub(dustFinger(1), 82);
        // Lets the first patch's burst run, so that the second finger is worked out from the box
        // the finished patch has from then on.
        game.frames(1);
        game.rub(dustFinger(2), 82);
        game.up(dustFinger(2));
    }
    // Everything but the filling; ends when the water-tool arrow is back.
    void allButFilling() {
        drain();
        spray();
        scrubGreens();
        scrubDust();
        // Black_Task_End shows the arrow after 1.3 s.
        game.seconds(1.3);
    }
    // Counts the plays of one file logged since the mark. The joined string is a temporary that
    // lives until the end of the whole statement, so the pointer from c_str() stays valid during
    // the search.
    size_t played(size_t mark, const char* file) {
        return game.since(mark, {(std::string("effect play ") + file).c_str()}).size();
    }

    // Holds the screen that s points into. s stands for the first visit only: a test that opens
    // the bathtub again has to ask for the new screen.
    Bathroom_Game game;
    Bathroom_Cleaning* s = nullptr;
};

// Fixes the starting state on which the other tests build: one hint to follow, tools and progress
// bar outside the canvas, and no answer from anything whose turn has not come.
TEST(Bathtub, StartsWithTheFirstBottleHintTheToolsAwayAndBothWatersRippling) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    EXPECT_TRUE(s->bottleHint(1)->isVisible());
    std::vector<eng::Sprite*> hidden = {s->bottleHint(2),     s->bottleHint(3),     s->placeHint(1),
                                        s->placeHint(2),      s->placeHint(3),      s->waterToolArrow(),
                                        s->upperGreenArrow(), s->lowerGreenArrow(), s->leftDustArrow(),
                                        s->rightDustArrow(),  s->waterPipe()};
    for (int n = 1; n <= 5; ++n) hidden.insert(hidden.end(), {s->liquidSpot(n), s->spotArrow(n)});
    for (int n = 1; n <= 3; ++n) hidden.push_back(s->shelfPlace(n));
    for (eng::Sprite* h : hidden) EXPECT_FALSE(h->isVisible()) << h->texture();
    for (eng::Node* tool : {s->blueBottle(), s->greenScrubber(), s->blackScrubber()})
        EXPECT_TRUE(t.game.offCanvas(*tool));
    EXPECT_TRUE(t.game.offCanvas(*t.s->progress().back));
    EXPECT_GT(s->greenStain(2)->getLocalZOrder(), s->tubTop()->getLocalZOrder());
    // The clean water is kept out of sight by its zero scale rather than by its visible flag; Fill
    // scales it up.
    EXPECT_EQ(s->cleanWater()->getScaleX(), 0);
    EXPECT_EQ(s->cleanWater()->getScaleY(), 0);

    // Each water rides a 15 x 10 grid whose waves move from frame to frame.
    for (eng::GridNode* grid : {s->cleanWaterGrid(), s->dirtyWaterGrid()}) {
        ASSERT_EQ(grid->children().size(), 1u);
        EXPECT_EQ(grid->gridWidth(), 15);
        EXPECT_EQ(grid->gridHeight(), 10);
    }
    EXPECT_EQ(s->cleanWaterGrid()->children().front().get(), s->cleanWater());
    EXPECT_EQ(s->dirtyWaterGrid()->children().front().get(), s->dirtyWater());
    // A copy, so that the values of this frame can still be compared after the grid has moved on.
    const std::vector<float> before = s->dirtyWaterGrid()->vertexZ();
    t.game.frames(5);
    EXPECT_NE(s->dirtyWaterGrid()->vertexZ(), before);
    const float peak =
        *std::max_element(s->dirtyWaterGrid()->vertexZ().begin(), s->dirtyWaterGrid()->vertexZ().end());
    // The highest vertex depends on the moment it is read, so a range is checked: more than 15
    // shows real waves, and 30 is the ceiling.
    EXPECT_GT(peak, 15);
    EXPECT_LE(peak, 30);

    // Touches where the tools wait, and on the water tool, do nothing.
    const size_t m = t.game.mark();
    t.game.tap({488.04f, 5});
    t.tapWaterTool();
    // Longer than the 2.5 s a drain takes with its tool change, so a late whoosh from a wrongly
    // started one would show up too.
    t.game.seconds(3);
    EXPECT_TRUE(t.game.since(m, {"effect play"}).empty());
    EXPECT_EQ(s->drainState(), Bathroom_Cleaning::kDirtyWater);
}

// Plays each bottle in turn and, before each, tries what is not yet due. A refusal is read from
// the log: a pick-up or a tap that counts plays a sound, so no play line means that nothing was
// taken.
TEST(Bathtub, BottlesGoUpInTheOrder123AndTheWaterToolWaitsForTheThird) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    const char* praise[3] = {"well_done_02.mp3", "perfect_01.mp3", "Excellent.mp3"};
    for (int n = 1; n <= 3; ++n) {
        // The next bottle, and the water tool, refuse.
        size_t m = t.game.mark();
        if (n < 3) {
            // A full carry to the right shelf place, so that only the order can be the reason for
            // the refusal.
            t.game.drag(centreOf(*s->bottle(n + 1)), s->shelfPlace(n + 1)->getPosition(), 10);
            t.game.up(s->shelfPlace(n + 1)->getPosition());
            EXPECT_EQ(s->bottleState(n + 1), kReady);
        }
        t.tapWaterTool();
        t.game.seconds(0.5);
        EXPECT_TRUE(t.game.since(m, {"effect play"}).empty()) << "bottle " << n;
        EXPECT_EQ(s->drainState(), Bathroom_Cleaning::kDirtyWater);

        // Picked up: upright, its floor hint away, its place hint shown.
        m = t.game.mark();
        t.game.down(centreOf(*s->bottle(n)));
        EXPECT_EQ(s->bottleState(n), kHeld);
        EXPECT_EQ(s->bottle(n)->getRotation(), 0);
        EXPECT_FALSE(s->bottleHint(n)->isVisible());
        EXPECT_TRUE(s->placeHint(n)->isVisible());
        const Vec2 from = centreOf(*s->bottle(n)), to = s->shelfPlace(n)->getPosition();
        // The bottle snaps into place as soon as it is near enough, which may be before the tenth
        // step, so the loop ends with the hold. Moving on would add frames and upset the count to
        // the next hint below.
        for (int i = 1; i <= 10 && s->bottleState(n) == kHeld; ++i)
            t.game.move(from + (to - from) * (i / 10.0f));
        ASSERT_EQ(s->bottleState(n), kPlaced);
        EXPECT_FALSE(s->placeHint(n)->isVisible());
        // Each bottle plays three sounds, and the refused tries before it play none. Bottle 2
        // therefore has the ids 4, 5 and 6.
        EXPECT_EQ(t.game.since(m, {"effect play"}),
                  (Lines{"effect play pick_up_general_item.mp3 id=" + id(3 * n - 2) + " once",
                         std::string("effect play ") + praise[n - 1] + " id=" + id(3 * n - 1) + " once",
                         "effect play bubble_pop.mp3 id=" + id(3 * n) + " once"}));
        // It lands on the shelf with a full turn, and stays there; the next hint comes 0.3 s after.
        eng::Sprite* next = n < 3 ? s->bottleHint(n + 1) : s->waterToolArrow();
        // At 60 frames a second 0.3 s are 18 frames: still hidden after 17, shown after one more.
        t.game.frames(17);
        EXPECT_FALSE(next->isVisible());
        t.game.frames(1);
        EXPECT_TRUE(next->isVisible());
        t.game.up(s->shelfPlace(n)->getPosition());
        EXPECT_TRUE(near(s->bottle(n)->getPosition(), s->shelfPlace(n)->getPosition()));
        EXPECT_FLOAT_EQ(s->bottle(n)->getRotation(), 360);
        EXPECT_FALSE(s->bottleHint(n)->isVisible());
        EXPECT_FALSE(s->shelfPlace(n)->isVisible());
        t.game.seconds(0.5);
    }
    // A placed bottle cannot be taken down again.
    const size_t m = t.game.mark();
    t.game.down(s->bottle(1)->getPosition());
    t.game.move({300, 300});
    t.game.up({300, 300});
    EXPECT_TRUE(t.game.since(m, {"effect play"}).empty());
    EXPECT_TRUE(near(s->bottle(1)->getPosition(), s->shelfPlace(1)->getPosition()));
}

// Covers both ends of the hint's delay after a drop: it comes back after 0.3 s if the bottle is
// left alone, and a new pick-up inside that time has to call it off.
TEST(Bathtub, ABottleDroppedShortGoesBackUprightWithItsFloorHint) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    t.game.drag(centreOf(*s->bottle(1)), {300, 400}, 5);
    size_t m = t.game.mark();
    t.game.up({300, 400});
    // The pick-up was sound 1, so the whoosh of the way back is sound 2.
    EXPECT_EQ(t.game.since(m, {"effect play"}), (Lines{"effect play woosh.mp3 id=2 once"}));
    EXPECT_EQ(s->bottleState(1), kReady);
    EXPECT_FALSE(s->placeHint(1)->isVisible());
    t.game.frames(17);
    EXPECT_FALSE(s->bottleHint(1)->isVisible());
    t.game.frames(1);
    EXPECT_TRUE(s->bottleHint(1)->isVisible());
    EXPECT_TRUE(near(s->bottle(1)->getPosition(), {74.72f, 180.34f}));
    EXPECT_EQ(s->bottle(1)->getRotation(), 0);

    // Dropped and grabbed again at once, before its hint is due: the hint stays away while it is carried.
    t.game.drag(centreOf(*s->bottle(1)), {300, 400}, 5);
    t.game.up({300, 400});
    // Six frames are 0.1 s, well inside the 0.3 s the hint waits, so its return is still pending
    // when the bottle is taken again.
    t.game.frames(6);
    t.game.down(centreOf(*s->bottle(1)));
    ASSERT_EQ(s->bottleState(1), kHeld);
    t.game.seconds(1);
    EXPECT_FALSE(s->bottleHint(1)->isVisible());
    // Still bobbing where it stands, for the next drop.
    t.game.up(centreOf(*s->bottle(1)));
    // Past the 0.3 s delay and into the bobbing. The hint's height then depends on the moment, so
    // x is checked exactly and y only against the 20 points of its swing.
    t.game.seconds(0.75);
    EXPECT_TRUE(s->bottleHint(1)->isVisible());
    const Vec2 bob = s->bottleHint(1)->getPosition();
    EXPECT_FLOAT_EQ(bob.x, 62.74f);
    EXPECT_TRUE(bob.y >= 276.14f && bob.y <= 296.14f) << bob.y;
}

// Follows the drain on its time line, then taps the water tool again at each later stage. The tool
// serves twice, for draining and for filling, and must stay dead between the two.
TEST(Bathtub, TappingTheWaterToolDrainsTheTubOnceAndTheBlueBottleComes) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    t.putBottlesAway();
    const Vec2 dirty = s->dirtyWater()->getPosition();
    size_t m = t.game.mark();
    t.tapWaterTool();
    // The three bottles have used ids 1 to 9, so the tap's two sounds are 10 and 11.
    EXPECT_EQ(t.game.since(m, {"effect play"}),
              (Lines{"effect play button_press.mp3 id=10 once", "effect play Water_Pumping.mp3 id=11 once"}));
    EXPECT_EQ(s->drainState(), Bathroom_Cleaning::kDrained);
    EXPECT_FALSE(s->waterToolArrow()->isVisible());
    EXPECT_EQ(s->waterTool()->texture(), "water_change_tool_02.png");
    t.game.seconds(1.5);
    // Sinking by 40 points and shrinking to nothing in width take the same 1.5 s. The tool change
    // starts only after that, hence no whoosh yet.
    EXPECT_TRUE(near(s->dirtyWater()->getPosition(), dirty - Vec2{0, 40}));
    EXPECT_EQ(s->dirtyWater()->getScaleX(), 0);
    EXPECT_EQ(t.played(m, "woosh.mp3"), 0u);
    t.game.seconds(0.5);
    EXPECT_EQ(t.played(m, "woosh.mp3"), 1u);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(s->spotArrow(n)->isVisible());
    t.game.seconds(0.5);
    EXPECT_TRUE(near(s->blueBottle()->getPosition(), kHome));
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(s->spotArrow(n)->isVisible());
    EXPECT_TRUE(near(s->progress().back->getPosition(), {63.74f, 188.32f}));
    EXPECT_EQ(s->progress().bar->getPercentage(), 0);
    EXPECT_TRUE(t.game.offCanvas(*s->greenScrubber()));

    // Tapped again now, and at every step until the dust is gone: nothing.
    auto tapDoesNothing = [&](const char* when) {
        // Takes its own mark, so that sounds of the stages before do not count. The texture is
        // checked as well, since Fill would change it to water_change_tool_01.png.
        const size_t before = t.game.mark();
        t.tapWaterTool();
        EXPECT_TRUE(t.game.since(before, {"effect play"}).empty()) << when;
        EXPECT_EQ(s->waterTool()->texture(), "water_change_tool_02.png") << when;
    };
    tapDoesNothing("drained");
    t.spray();
    tapDoesNothing("sprayed");
    t.scrubGreens();
    tapDoesNothing("green stains gone");
    t.game.down(kHome);
    t.game.rub(t.dustFinger(1), 82);
    // One rub short of the 82 a patch takes, so the black scrubber goes back to ready instead of
    // done and the filling has to stay locked.
    t.game.rub(t.dustFinger(2), 81);
    t.game.up(t.dustFinger(2));
    tapDoesNothing("one dust patch left");
    EXPECT_EQ(s->blackToolState(), kReady);
    EXPECT_EQ(s->cleanWater()->getScaleX(), 0);
}

// The third bottle is put away by hand instead of through putBottlesAway, whose closing half
// second would let the arrow appear. Here the tap comes before the 0.3 s are over, and draining
// has to cancel the pending arrow.
TEST(Bathtub, AQuickTapBeforeTheWaterToolArrowIsDueKeepsItAway) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    for (int n = 1; n <= 2; ++n) {
        t.carry(n);
        t.game.up(s->shelfPlace(n)->getPosition());
        t.game.seconds(0.5);
    }
    t.carry(3);
    t.game.up(s->shelfPlace(3)->getPosition());
    t.tapWaterTool();
    ASSERT_EQ(s->drainState(), Bathroom_Cleaning::kDrained);
    t.game.seconds(1);
    EXPECT_FALSE(s->waterToolArrow()->isVisible());
}

// Takes the spray one move at a time and checks three things: a move shows one spot at most, a
// shown spot gives no more progress, and each spot has its own burst. Five spots at 16 each end at
// 80 percent, which does not light the star.
TEST(Bathtub, EachSprayMoveShowsOneNewSpotWithItsBurstAndFiveMakeEightyPercent) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    t.drain();
    size_t m = t.game.mark();
    t.game.down(centreOf(*s->blueBottle()));
    EXPECT_EQ(s->blueToolState(), kHeld);
    EXPECT_EQ(s->blueBottle()->getRotation(), 0);
    // Ids 10 and 11 were the drain's, 12 the whoosh of the tool change, so this pick-up is 13.
    EXPECT_EQ(t.game.since(m, {"effect"}), (Lines{"effect play pick_up_general_item.mp3 id=13 once"}));
    for (int n = 1; n <= 5; ++n) {
        m = t.game.mark();
        t.game.move(t.sprayFinger(n));
        EXPECT_TRUE(near(s->blueHit()->getPosition(), t.sprayFinger(n) + Vec2{-5, 62}));
        EXPECT_EQ(t.played(m, "spray.mp3"), 1u) << n;
        EXPECT_TRUE(s->liquidSpot(n)->isVisible());
        EXPECT_FALSE(s->spotArrow(n)->isVisible());
        for (int k = n + 1; k <= 5; ++k) EXPECT_FALSE(s->liquidSpot(k)->isVisible());
        EXPECT_NEAR(s->progress().bar->getPercentage(), 16 * n, 1e-4);
        // The fifth spot ends the task at once and the bottle is no longer held, so its bursts are
        // checked separately below.
        if (n == 5) break;
        // Over it again, and back and forth: nothing more.
        t.game.move(t.sprayFinger(n) + Vec2{2, 0});
        t.game.move(t.sprayFinger(n));
        EXPECT_EQ(t.played(m, "spray.mp3"), 1u) << n;
        EXPECT_NEAR(s->progress().bar->getPercentage(), 16 * n, 1e-4);
        // Its burst 0.4 s after the spraying move, and it is marked.
        t.game.frames(21);
        EXPECT_EQ(s->liquidSpot(n)->getOpacity(), 255);
        t.game.frames(1);
        // The burst leaves the spot at 254 instead of 255, a difference the eye does not see. That
        // is how a spot that has had its burst is told from a fresh one.
        EXPECT_EQ(s->liquidSpot(n)->getOpacity(), 254);
        ASSERT_NE(s->praiseParticle(), nullptr);
        EXPECT_TRUE(near(s->praiseParticle()->getPosition(), s->liquidSpot(n)->getPosition()));
        t.game.seconds(0.1);
    }
    EXPECT_EQ(s->blueToolState(), kDone);
    EXPECT_NEAR(s->progress().bar->getPercentage(), 80, 1e-4);
    EXPECT_FALSE(s->progress().star->isVisible());

    // The finger still down moves nothing; the three bursts after the last spot stay at the origin.
    const eng::ParticleEffect* lastSpotBurst = s->praiseParticle();
    std::vector<const eng::ParticleEffect*> bursts;
    // Each move runs one frame. Frame 24 is the last spot's own burst at 0.4 s; 60 and 120 are the
    // closing timer, first after 1.0 s and once more a second later. They stay at the origin
    // because Praise_Burst_Places hands over the spots only while the bottle is held.
    for (int frame = 1; frame <= 121; ++frame) {
        t.game.move(frame % 2 ? Vec2{600, 300} : t.sprayFinger(5));
        if (s->praiseParticle() != (bursts.empty() ? lastSpotBurst : bursts.back())) {
            bursts.push_back(s->praiseParticle());
            EXPECT_TRUE(frame == 24 || frame == 60 || frame == 120) << frame;
            EXPECT_TRUE(near(s->praiseParticle()->getPosition(), {0, 0}));
        }
    }
    EXPECT_EQ(bursts.size(), 3u);
    // m was taken just before the fifth spray, so that one play is all the log may hold, however
    // often the finger has passed over the spots since.
    EXPECT_EQ(t.game.since(m, {"effect play spray.mp3"}).size(), 1u);
    t.game.up({600, 300});
    // Spots faded; the green scrubber with its arrows, the bar back and empty, the blue bottle gone.
    t.game.seconds(1);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(s->liquidSpot(n)->getOpacity(), 0);
    EXPECT_TRUE(t.game.offCanvas(*s->blueBottle()));
    EXPECT_TRUE(near(s->greenScrubber()->getPosition(), kHome));
    EXPECT_TRUE(s->upperGreenArrow()->isVisible());
    EXPECT_TRUE(s->lowerGreenArrow()->isVisible());
    EXPECT_TRUE(near(s->progress().back->getPosition(), {63.74f, 188.32f}));
    EXPECT_EQ(s->progress().bar->getPercentage(), 0);
    EXPECT_TRUE(s->progress().star->isVisible());
}

// Lets go in the middle of the task: the way home must leave the bottle upright, and the spots
// sprayed so far must still count at the next pick-up.
TEST(Bathtub, TheBlueBottleLetGoFliesHomeWithoutItsWobble) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    t.drain();
    t.game.down(centreOf(*s->blueBottle()));
    t.game.move(t.sprayFinger(3));
    const size_t m = t.game.mark();
    t.game.up(t.sprayFinger(3));
    // Pick-up 13 and spray 14 come before it.
    EXPECT_EQ(t.game.since(m, {"effect play"}), (Lines{"effect play woosh.mp3 id=15 once"}));
    EXPECT_EQ(s->blueToolState(), kReady);
    t.game.seconds(1.5);
    EXPECT_TRUE(near(s->blueBottle()->getPosition(), kHome));
    EXPECT_EQ(s->blueBottle()->getRotation(), 0);
    // Picked up again, it goes on with the spots left.
    t.game.down(kHome);
    t.game.move(t.sprayFinger(1));
    // Spots 3 and 1 have been sprayed, in that order: 2 * 16 = 32. The spots may be taken in any
    // order.
    EXPECT_NEAR(s->progress().bar->getPercentage(), 32, 1e-4);
}

// A rub takes 5 from a stain's opacity and adds 1 to the bar. 48 rubs leave 255 - 240 = 15; the
// 49th would leave 10, but finishes the stain and sets it to 0. The second half of the test
// follows the looping sound, which should be heard only while something is rubbed.
TEST(Bathtub, GreenStainsTake49MovesEachAndAFinishedOneStillResumesTheSound) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    t.drain();
    t.spray();
    size_t m = t.game.mark();
    t.game.down(kHome);
    const unsigned green = s->scrubSoundId();
    EXPECT_EQ(s->greenToolState(), kHeld);
    // The loop is started at the pick-up and paused at once, so that the rubs only have to resume
    // it.
    EXPECT_EQ(t.game.since(m, {"effect"}),
              (Lines{"effect play pick_up_general_item.mp3 id=" + id(green - 1) + " once",
                     "effect play rubbing_soap.mp3 id=" + id(green) + " loop", "effect pause " + id(green)}));
    m = t.game.mark();
    t.game.rub(t.greenFinger(1), 48);
    EXPECT_EQ(s->greenStain(1)->getOpacity(), 15);
    // One resume for 48 rubs: the sound is brought back by the first, and the others find it
    // playing.
    EXPECT_EQ(t.game.since(m, {"effect pause", "effect resume"}), (Lines{"effect resume " + id(green)}));
    t.game.rub(t.greenFinger(1), 1);
    EXPECT_EQ(s->greenStain(1)->getOpacity(), 0);
    EXPECT_FALSE(s->upperGreenArrow()->isVisible());
    EXPECT_TRUE(s->lowerGreenArrow()->isVisible());
    EXPECT_EQ(t.game.since(m, {"effect pause"}), (Lines{"effect pause " + id(green)}));
    t.game.frames(1);
    EXPECT_TRUE(near(s->praiseParticle()->getPosition(), s->greenStain(1)->getPosition()));
    EXPECT_EQ(s->greenStain(1)->getRotation(), 1);
    EXPECT_NEAR(s->progress().bar->getPercentage(), 49, 1e-4);

    // The tick pauses it; rubbing the finished stain wipes nothing but brings the sound back.
    t.game.seconds(1.7);
    m = t.game.mark();
    t.game.rub(t.greenFinger(1), 10);
    EXPECT_EQ(t.game.since(m, {"effect pause", "effect resume"}), (Lines{"effect resume " + id(green)}));
    EXPECT_EQ(s->greenStain(2)->getOpacity(), 255);
    EXPECT_NEAR(s->progress().bar->getPercentage(), 49, 1e-4);
    // Off the stains it stops within the tick.
    t.game.move({900, 600});
    m = t.game.mark();
    t.game.seconds(1.7);
    EXPECT_EQ(t.game.since(m, {"effect pause", "effect resume"}), (Lines{"effect pause " + id(green)}));

    m = t.game.mark();
    t.game.rub(t.greenFinger(2), 48);
    EXPECT_EQ(s->greenStain(2)->getOpacity(), 15);
    t.game.rub(t.greenFinger(2), 1);
    EXPECT_EQ(s->greenToolState(), kDone);
    EXPECT_NEAR(s->progress().bar->getPercentage(), 98, 1e-4);
    // The tick may have paused it on the way; the stain's end pauses it, the task's end stops all.
    const Lines ids = t.game.since(m, {"effect pause", "effect resume", "effect stop"});
    // The first resume and the three closing lines make four. The check also keeps the iterator
    // ids.end() - 3 below inside the list.
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(ids.front(), "effect resume " + id(green));
    EXPECT_EQ(Lines(ids.end() - 3, ids.end()),
              (Lines{"effect pause " + id(green), "effect stop-all", "effect pause " + id(green)}));
    t.game.up(t.greenFinger(2));
    // Whooshes at 1.0 and 2.0 s; the black scrubber and the dust arrows at 2.3 s, the bar back empty.
    m = t.game.mark();
    t.game.seconds(2.3);
    EXPECT_EQ(t.played(m, "woosh.mp3"), 2u);
    EXPECT_TRUE(s->leftDustArrow()->isVisible());
    EXPECT_TRUE(s->rightDustArrow()->isVisible());
    EXPECT_TRUE(near(s->blackScrubber()->getPosition(), kHome));
    EXPECT_TRUE(t.game.offCanvas(*s->greenScrubber()));
    EXPECT_EQ(s->progress().bar->getPercentage(), 0);
    EXPECT_TRUE(near(s->progress().back->getPosition(), {63.74f, 188.32f}));
}

// A rub takes 3 from a patch: 81 leave 255 - 243 = 12, and the 82nd finishes it. Unlike the tasks
// before, this one brings no new tool, so the bar goes out and does not come back.
TEST(Bathtub, DustTakes82MovesAPatchThroughTheHitSpriteAndTheBarLeavesForGood) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    t.drain();
    t.spray();
    t.scrubGreens();
    size_t m = t.game.mark();
    t.game.down(kHome);
    const unsigned black = s->scrubSoundId();
    EXPECT_EQ(t.game.since(m, {"effect play nail_brush.mp3"}),
              (Lines{"effect play nail_brush.mp3 id=" + id(black) + " loop"}));
    // Straight onto the dust, the first rub brings the new sound in, although the green one was
    // thought playing when its task ended.
    m = t.game.mark();
    t.game.rub(t.dustFinger(1), 1);
    EXPECT_EQ(t.game.since(m, {"effect pause", "effect resume"}), (Lines{"effect resume " + id(black)}));
    // The scrubber itself over the dust does nothing: the hit sprite beside it rubs.
    t.game.rub(s->tubDust(1)->getPosition() + Vec2{0, 90}, 5);
    EXPECT_EQ(s->tubDust(1)->getOpacity(), 252);
    // Together with the single rub above these make 81. The five rubs in between did not touch the
    // dust and count for nothing.
    t.game.rub(t.dustFinger(1), 80);
    EXPECT_TRUE(near(s->blackHit()->getPosition(), t.dustFinger(1) + Vec2{50 + 2, -25}));
    EXPECT_EQ(s->tubDust(1)->getOpacity(), 12);
    t.game.rub(t.dustFinger(1), 1);
    EXPECT_EQ(s->tubDust(1)->getOpacity(), 0);
    EXPECT_FALSE(s->leftDustArrow()->isVisible());
    t.game.rub(t.dustFinger(2), 81);
    EXPECT_EQ(s->tubDust(2)->getOpacity(), 12);
    m = t.game.mark();
    t.game.rub(t.dustFinger(2), 1);
    EXPECT_EQ(s->blackToolState(), kDone);
    EXPECT_FALSE(s->rightDustArrow()->isVisible());
    // 82 rubs on each of two patches make 164 steps of the bar, which ends short of full, so the
    // star stays dark.
    EXPECT_NEAR(s->progress().bar->getPercentage(), 164 * 0.5104165f, 1e-3);  // about 83.7
    EXPECT_FALSE(s->progress().star->isVisible());
    t.game.up(t.dustFinger(2));
    t.game.frames(1);
    EXPECT_TRUE(near(s->praiseParticle()->getPosition(), s->tubDust(2)->getPosition()));
    // A whoosh at 1.0 s, the bar emptied at 1.2 s, the water-tool arrow at 1.3 s; the bar stays away.
    t.game.seconds(1.3);
    // One whoosh only, for the black scrubber going out; the earlier changes of tool had a second
    // one for the tool coming in.
    EXPECT_EQ(t.played(m, "woosh.mp3"), 1u);
    EXPECT_TRUE(s->waterToolArrow()->isVisible());
    EXPECT_EQ(s->progress().bar->getPercentage(), 0);
    // Longer than the earlier tasks needed to bring the bar back, so its absence now is not a
    // matter of waiting.
    t.game.seconds(3);
    EXPECT_TRUE(t.game.offCanvas(*s->progress().back));
    EXPECT_TRUE(t.game.offCanvas(*s->blackScrubber()));
    EXPECT_EQ(t.played(m, "woosh.mp3"), 1u);
}

// Filling is the last step: the celebration sets Bathroom_Clean_var to 2, by which the rest of the
// game knows that the bathtub is done.
TEST(Bathtub, FillingCelebratesOnce1_5sLaterAndMarksTheBathtubClean) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    t.allButFilling();
    const Vec2 clean = s->cleanWater()->getPosition();
    size_t m = t.game.mark();
    t.tapWaterTool();
    const Lines fill = t.game.since(m, {"effect play"});
    ASSERT_EQ(fill.size(), 2u);
    // Only the start of each line is compared, as the ids depend on how many sounds the steps
    // before have played.
    EXPECT_EQ(fill[0].rfind("effect play button_press.mp3 ", 0), 0u);
    EXPECT_EQ(fill[1].rfind("effect play water_fill.mp3 ", 0), 0u);
    EXPECT_EQ(s->blackToolState(), Bathroom_Cleaning::kTubFilled);
    EXPECT_FALSE(s->waterToolArrow()->isVisible());
    EXPECT_EQ(s->waterTool()->texture(), "water_change_tool_01.png");
    t.game.frames(1);
    EXPECT_TRUE(s->waterPipe()->isVisible());
    // The celebration is due after 1.5 s, or 90 frames. One has passed in the tap, one above, and
    // 87 here make 89; the next one brings it.
    t.game.frames(87);
    EXPECT_EQ(Bathroom_Clean_var, 1);
    EXPECT_EQ(t.played(m, "great_job_02.mp3"), 0u);
    t.game.frames(1);
    EXPECT_EQ(Bathroom_Clean_var, 2);
    EXPECT_EQ(t.played(m, "great_job_02.mp3"), 1u);
    EXPECT_FALSE(s->waterPipe()->isVisible());
    EXPECT_TRUE(near(s->cleanWater()->getPosition(), clean + Vec2{0, 40}));
    EXPECT_FLOAT_EQ(s->cleanWater()->getScaleX(), 0.97f);
    EXPECT_FLOAT_EQ(s->cleanWater()->getScaleY(), 1);

    // Nothing more answers but the two buttons.
    m = t.game.mark();
    t.tapWaterTool();
    t.game.tap(kHome);
    // A placed bottle is tapped where it stands on the shelf.
    for (int n = 1; n <= 3; ++n) t.game.tap(s->bottle(n)->getPosition());
    t.game.seconds(5);
    EXPECT_TRUE(t.game.since(m, {"effect play"}).empty());
    EXPECT_FALSE(s->waterToolArrow()->isVisible());
}

// The filling is open as soon as the last dust is gone, not only once its arrow shows. The tap
// comes 0.5 s after the scrub, with the arrow due at 1.3 s, so Fill has to cancel it.
TEST(Bathtub, ATapBeforeTheWaterToolArrowComesFillsAndTheArrowNeverShows) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    t.drain();
    t.spray();
    t.scrubGreens();
    t.scrubDust();
    t.game.seconds(0.5);
    t.tapWaterTool();
    ASSERT_EQ(s->blackToolState(), Bathroom_Cleaning::kTubFilled);
    // Outlasts both the rest of the arrow's delay and the 1.5 s until the celebration.
    t.game.seconds(2);
    EXPECT_FALSE(s->waterToolArrow()->isVisible());
    EXPECT_EQ(Bathroom_Clean_var, 2);
}

// Leaving half way keeps nothing: the variable stays at 1, and opening the screen again builds it
// from the start, with dirty water and the bottles on the floor.
TEST(Bathtub, TheBackButtonLeavesEarlyAndTheNextVisitStartsAtTheBottles) {
    Tub t;
    t.drain();
    t.spray();
    const size_t m = t.game.mark();
    t.game.tap(centreOf(*t.s->backButton()));
    EXPECT_EQ(t.played(m, "button_press.mp3"), 1u);
    // One scene line means that the button changed the screen once.
    EXPECT_EQ(t.game.since(m, {"scene "}).size(), 1u);
    EXPECT_NE(t.game.screenName(), "Bathroom_Cleaning");
    EXPECT_EQ(Bathroom_Clean_var, 1);

    t.game.open(&bathtubScene);
    // A new object; t.s belongs to the visit before and is not used from here on.
    auto* again = t.game.screen<Bathroom_Cleaning>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->drainState(), Bathroom_Cleaning::kDirtyWater);
    EXPECT_TRUE(again->bottleHint(1)->isVisible());
    EXPECT_TRUE(near(again->bottle(1)->getPosition(), {74.72f, 180.34f}));
}

// Opens the popup while the celebration, the pipe and the rising water are all pending, the moment
// with the most to hold back. Any timer that ran on behind the popup would set the variable to 2
// during the five seconds.
TEST(Bathtub, ThePopupHoldsEveryTimerOfTheCloseUpUntilNo) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    t.allButFilling();
    t.tapWaterTool();
    // The press starts the filling and the tap then runs one frame more, so the start lies a frame
    // back.
    const double filled = t.game.engine().gameTime() - 1.0 / 60;
    t.game.tap(centreOf(*s->homeButton()));
    ASSERT_NE(t.game.popup(), nullptr);
    const size_t m = t.game.mark();
    const Vec2 water = s->cleanWater()->getPosition();
    t.game.seconds(5);
    EXPECT_EQ(Bathroom_Clean_var, 1);
    EXPECT_TRUE(t.game.since(m, {"effect play"}).empty());
    EXPECT_TRUE(near(s->cleanWater()->getPosition(), water));
    EXPECT_TRUE(s->waterPipe()->isVisible());
    // The back key opens no second popup.
    t.game.backKey();
    EXPECT_EQ(t.game.popups().size(), 1u);

    // The popup's button is given in canvas points, not in those of the bathtub's layer, hence
    // tapCanvas.
    t.game.tapCanvas(t.game.popupPoint(*t.game.popup()->no()));
    while (Bathroom_Clean_var != 2 && t.game.engine().gameTime() < filled + 5) t.game.frames();
    EXPECT_EQ(Bathroom_Clean_var, 2);
    EXPECT_EQ(t.played(m, "great_job_02.mp3"), 1u);
    // 1.5 s of running game after the tap, however long the popup stood.
    EXPECT_NEAR(t.game.engine().gameTime() - filled, 1.5, 1.0 / 60 + 1e-6);
}

}  // namespace

// --- seeded odd moves between the steps ---------------------------------------------------------

namespace {

// Plays the whole bathtub with odd moves, chosen from the seed, between the steps. Whatever they
// do, the regular steps must still bring the room to its end. The lambdas refer to t and s, which
// outlive them because the playthrough runs inside this call.
void playTub(uint32_t seed) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    gametest::Level_Surface level;
    level.layer = s;
    // The list is built at each call and names the tools of every stage, including those still
    // waiting outside the canvas.
    level.draggables = [s] {
        return std::vector<eng::Node*>{s->bottle(1),    s->bottle(2),       s->bottle(3),
                                       s->blueBottle(), s->greenScrubber(), s->blackScrubber()};
    };
    // A stray touch on these would open the popup or leave the screen, and the remaining steps
    // would have nothing to work on.
    level.keepOff = [s] { return std::vector<eng::Node*>{s->homeButton(), s->backButton()}; };
    std::vector<std::function<void()>> steps;
    // n is copied into each step, as the loop is long over when the steps run.
    for (int n = 1; n <= 3; ++n)
        steps.push_back([&t, n] {
            t.carry(n);
            t.game.up(t.s->shelfPlace(n)->getPosition());
            t.game.seconds(0.5);
        });
    steps.push_back([&] {
        t.tapWaterTool();
        t.game.seconds(2.5);
    });
    // A task the odd moves have already finished is left out: its tool has gone.
    steps.push_back([&] {
        // The wait replaces the one at the end of spray(), so that the green scrubber has arrived
        // for the next step in either case.
        if (s->blueToolState() != kDone) return t.spray();
        t.game.seconds(2.3);
    });
    steps.push_back([&] {
        if (s->greenToolState() != kDone) return t.scrubGreens();
        t.game.seconds(2.3);
    });
    steps.push_back([&] {
        // Asks for ready rather than for not done, because this state has one more value: after a
        // filling it is kTubFilled, and then too there is no dust left to scrub.
        if (s->blackToolState() == kReady) t.scrubDust();
        t.game.seconds(1.3);
    });
    steps.push_back([&] {
        t.tapWaterTool();
        // A little more than the 1.5 s until the celebration, which sets the variable asked for
        // below.
        t.game.seconds(1.6);
    });
    gametest::playWithOddMoves(seed, t.game.game(), level, steps, [] { return Bathroom_Clean_var == 2; });
}

LEVEL_PROPERTY_TEST(BathtubProperty, playTub);

}  // namespace

namespace {

// Once stain 1 is done its mark widens its box; rubbing where both boxes meet works stain 2.
TEST(Bathtub, AFinishedStainNeverTakesARubFromTheOneBesideIt) {
    Tub t;
    Bathroom_Cleaning* s = t.s;
    t.drain();
    t.spray();
    t.game.down(kHome);
    t.game.rub(t.greenFinger(1), 49);
    t.game.frames(1);  // its burst turns it by a degree
    ASSERT_EQ(s->greenStain(1)->getRotation(), 1);
    const std::vector<Rect> none;
    // With nothing to avoid, the nearest finger is the one at the centre of stain 2. The assertion
    // below makes sure that the scrubber then covers part of stain 1 as well; otherwise the test
    // would prove nothing.
    const auto both =
        bathtest::fingerFor(s->greenStain(2)->getBoundingBox(), bathtest::sizeOf(*s->greenScrubber()), none);
    ASSERT_TRUE(both);
    const Rect tool = bathtest::boxOfSize(*both, bathtest::sizeOf(*s->greenScrubber()));
    ASSERT_TRUE(tool.intersectsRect(s->greenStain(1)->getBoundingBox())) << "no point covers both stains";
    t.game.rub(*both, 10);
    // Ten rubs of 5 each, all on stain 2. If the finished stain took them, this one would still be
    // at 255.
    EXPECT_EQ(s->greenStain(2)->getOpacity(), 255 - 50);
}

// One object to carry and how far the game must be played for it to be there. The object is looked
// up by a function because the screen is created only inside the test.
struct Tub_Carry_Case {
    const char* name;
    int reach;  // 0: at the start, 1: drained, 2: sprayed, 3: greens scrubbed
    std::function<eng::Node*(Bathroom_Cleaning&)> object;
    Vec2 home;
};

const Tub_Carry_Case kTubCarry[] = {
    {"bottle1", 0, [](Bathroom_Cleaning& s) { return s.bottle(1); }, {74.72f, 180.34f}},
    {"blueBottle", 1, [](Bathroom_Cleaning& s) { return s.blueBottle(); }, kHome},
    {"greenScrubber", 2, [](Bathroom_Cleaning& s) { return s.greenScrubber(); }, kHome},
    {"blackScrubber", 3, [](Bathroom_Cleaning& s) { return s.blackScrubber(); }, kHome},
};

class BathtubCarry : public ::testing::TestWithParam<std::tuple<Tub_Carry_Case, int>> {};

// Runs the steps one after another up to the stage asked for, since each needs the one before.
// Then the object is dropped, caught again during its way back and dropped once more; the first
// flight must not disturb the second, and the object has to end at its home.
TEST_P(BathtubCarry, DroppedGrabbedOnItsWayBackAndDroppedAgainItRestsAtHome) {
    const auto& [c, gap] = GetParam();
    // Leaves 4 of the 12 combinations to run under the sanitizers, one for each object.
    if (gametest::kUnderSanitizers && gap != 1) GTEST_SKIP() << "one gap only, under the sanitizers";
    Tub t;
    if (c.reach >= 1) t.drain();
    if (c.reach >= 2) t.spray();
    if (c.reach >= 3) t.scrubGreens();
    eng::Node* object = c.object(*t.s);
    gametest::expectRestsAtHomeAfterTheRace(t.game.game(), object, gap, c.home);
}

// Four objects with three gaps each make 12 tests.
INSTANTIATE_TEST_SUITE_P(Objects, BathtubCarry,
                         ::testing::Combine(::testing::ValuesIn(kTubCarry), ::testing::Values(1, 2, 10)),
                         gametest::Carry_Case_Name());

}  // namespace
