// The bathroom scene played by touch over the generated pack: the three things put away in their
// order, the puddle and the mirror with their move counts and scrub sound, the close-ups opened
// after the mirror, the five ways the level's variables show the room, and the popup holding it.
#include "screens/bathroom/full_bathroom_clean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/level_property_test_support.h"
#include "app/praise.h"
#include "app/script_test_support.h"
#include "engine/engine.h"
#include "screens/bathroom/bathroom_test_support.h"
#include "screens/scene_flow.h"

namespace {

using bathtest::Bathroom_Game;
using bathtest::effectLine;
using bathtest::near;
using eng::Rect;
using eng::Vec2;
using gametest::withoutIds;

using Room = Full_Bathroom_Clean;

Vec2 centreOf(const eng::Node& n) {
    return Bathroom_Game::centreOf(n);
}

// Written out again instead of read from the screen, so a shifted layout makes the tests fail.
const Vec2 kItemHomes[3] = {{414.16f, 240.24f}, {236.45f, 155.38f}, {119.65f, 226.26f}};
const float kPickUpRotations[3] = {75, 90, 0};
constexpr Vec2 kWaterHome{258.42f, 242.23f};
constexpr Vec2 kMirrorHome{264.41f, 82.50f};

// A room opened with the given variables, with helpers that play it one stage at a time. The
// stages build on each other: the water tool comes only after all three items, and the mirror tool
// only after the puddle. s points into the scene the game is running, so it must not be used once
// another scene has taken its place.
struct Bathroom {
    explicit Bathroom(int32_t wb = 0, int32_t bc = 0) : game({.washBasinVar = wb, .bathroomVar = bc}) {
        game.open(&bathroomScene);
        s = game.screen<Room>();
    }
    // Item i picked up and carried in ten moves onto its place; the finger stays down.
    void carryHome(int i) { game.drag(centreOf(*s->floorItem(i)), s->shelfItem(i)->getPosition(), 10); }
    // The 0.3 s let the item finish its flight onto the shelf, so the shelf sprite is showing when
    // this returns.
    void putAway(int i) {
        carryHome(i);
        game.up(s->shelfItem(i)->getPosition());
        game.seconds(0.3);
    }
    // All three put away; ends when the water tool has arrived.
    void putAllAway() {
        // The order matters, as an item is picked up only when Item_Step has reached it. The extra
        // second covers the water tool's arrival, 1.3 s after the bottle lands.
        for (int i = 0; i < 3; ++i) putAway(i);
        game.seconds(1.0);
    }
    void pickUpWater() { game.down(centreOf(*s->waterTool())); }
    // The last move finishes the puddle; the finger stays down.
    void mop() {
        pickUpWater();
        // 79 is the exact count that finishes the puddle: 255 - 79 * 3 = 18, one below the task's
        // done mark of 19.
        game.rub(s->waterPuddle()->getPosition(), 79);
    }
    // From the puddle's last move until the mirror tool has arrived.
    void afterMop() {
        game.up(s->waterPuddle()->getPosition());
        game.seconds(2.3);
    }
    // Picked up and moved clear of everything, then over the dust: the finger stays down.
    void pickUpMirrorTool() {
        game.down(centreOf(*s->mirrorTool()));
        game.move({600, 300});
    }
    void wipeMirror() {
        pickUpMirrorTool();
        // 82 moves for the mirror: 255 - 82 * 3 = 9, below its done mark of 10.
        game.rub(s->mirrorDust()->getPosition(), 82);
    }
    void allRoomTasks() {
        putAllAway();
        mop();
        afterMop();
        wipeMirror();
    }
    // Keeps only the sounds started since mark m; pauses and resumes of the scrub loop are
    // filtered out.
    std::vector<std::string> plays(size_t m) { return game.since(m, {"effect play"}); }

    Bathroom_Game game;
    Room* s = nullptr;
};

TEST(BathroomScene, StartsWithOnlyTheBrushHintAndNoToolInSight) {
    Bathroom b;
    Room* s = b.s;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->itemStep(), Room::kBrushReady);
    EXPECT_EQ(s->waterToolState(), Room::kWaterReady);
    EXPECT_EQ(s->mirrorToolState(), kReady);
    EXPECT_TRUE(s->floorHint(0)->isVisible());
    // The remaining hints all exist from the start and are merely hidden.
    for (eng::Sprite* h :
         {s->floorHint(1), s->floorHint(2), s->placeHint(0), s->placeHint(1), s->placeHint(2),
          s->mirrorHint(), s->waterHint(), s->bathtubHint(), s->washBasinHint()})
        EXPECT_FALSE(h->isVisible());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s->shelfItem(i)->isVisible()) << i;
        EXPECT_TRUE(near(s->floorItem(i)->getPosition(), kItemHomes[i])) << i;
        EXPECT_EQ(s->floorItem(i)->getLocalZOrder(), 10) << i;
    }
    EXPECT_EQ(s->floorItem(2)->getRotation(), -90);
    // Both tools are already placed, but outside the canvas, where no touch can reach them.
    EXPECT_TRUE(b.game.offCanvas(*s->waterTool()));
    EXPECT_TRUE(b.game.offCanvas(*s->mirrorTool()));
}

TEST(BathroomScene, ThingsGoAwayOnlyInTheirOrderAndTheToolsOnlyInTheirTurn) {
    Bathroom b;
    Room* s = b.s;
    // Toothpaste and bottle before the brush; the tools where they will stand.
    size_t m = b.game.mark();
    // Full drags, not taps, so an item wrongly picked up would also be carried away from its home.
    for (Vec2 p : {kItemHomes[1], kItemHomes[2], kWaterHome, kMirrorHome}) {
        b.game.drag(p, {600, 500}, 3);
        b.game.up({600, 500});
    }
    EXPECT_EQ(b.plays(m).size(), 0u);
    EXPECT_EQ(s->itemStep(), Room::kBrushReady);
    EXPECT_TRUE(near(s->floorItem(1)->getPosition(), kItemHomes[1]));

    b.putAway(0);
    EXPECT_EQ(s->itemStep(), Room::kToothpasteReady);
    m = b.game.mark();
    // The list shrinks as the turns pass: with the brush away the toothpaste is allowed, so only
    // later things are tried.
    for (Vec2 p : {kItemHomes[2], kWaterHome, kMirrorHome}) b.game.tap(p);
    EXPECT_EQ(b.plays(m).size(), 0u);

    b.putAway(1);
    EXPECT_EQ(s->itemStep(), Room::kBottleReady);
    m = b.game.mark();
    for (Vec2 p : {kWaterHome, kMirrorHome}) b.game.tap(p);
    EXPECT_EQ(b.plays(m).size(), 0u);
    EXPECT_TRUE(b.game.offCanvas(*s->waterTool()));

    b.putAway(2);
    EXPECT_EQ(s->itemStep(), Room::kAllPutAway);
    b.game.seconds(1.0);
    // The water tool has arrived by now, yet the mirror tool must still wait for the puddle to be
    // finished.
    m = b.game.mark();
    b.game.tap(kMirrorHome);
    EXPECT_EQ(b.plays(m).size(), 0u);
    EXPECT_TRUE(b.game.offCanvas(*s->mirrorTool()));
    // A put-away thing is not picked up again, and the water tool is.
    b.game.tap(s->shelfItem(0)->getPosition());
    EXPECT_EQ(b.plays(m).size(), 0u);
    b.pickUpWater();
    // The ids are consecutive, which fixes the order: pick-up sound, spoken line, then the looping
    // scrub sound whose id the screen remembers.
    EXPECT_EQ(
        b.plays(m),
        (std::vector<std::string>{
            "effect play pick_up_general_item.mp3 id=" + std::to_string(s->scrubSoundId() - 2) + " once",
            "effect play To_clean_Water.mp3 id=" + std::to_string(s->scrubSoundId() - 1) + " once",
            "effect play rubbing_soap.mp3 id=" + std::to_string(s->scrubSoundId()) + " loop"}));
    EXPECT_EQ(s->waterToolState(), Room::kWaterHeld);
}

TEST(BathroomScene, EachPutAwayHandsOverToTheNextHintAndTheLastBringsTheWaterTool) {
    Bathroom b;
    Room* s = b.s;
    const char* sounds[3] = {"Sound 18 at frame 0.mp3", "Sound 18 at frame 0.mp3", "Sound 10 at frame 0.mp3"};
    for (int i = 0; i < 3; ++i) {
        size_t m = b.game.mark();
        b.game.down(centreOf(*s->floorItem(i)));
        // Held is the odd step after ready: 1, 3 and 5 for the three items.
        EXPECT_EQ(s->itemStep(), 2 * i + 1);
        EXPECT_EQ(s->floorItem(i)->getRotation(), kPickUpRotations[i]);
        EXPECT_FALSE(s->floorHint(i)->isVisible());
        EXPECT_TRUE(s->placeHint(i)->isVisible());
        EXPECT_EQ(b.plays(m).size(), 1u);
        m = b.game.mark();
        // A single move straight onto the place is enough; the item lands during the move and does
        // not wait for the finger to lift.
        b.game.move(s->shelfItem(i)->getPosition());
        EXPECT_EQ(s->itemStep(), 2 * i + 2);
        EXPECT_EQ(withoutIds(b.plays(m)),
                  (std::vector<std::string>{"effect play " + std::string(sounds[i]) + " once"}));
        EXPECT_FALSE(s->placeHint(i)->isVisible());
        // Moves after the landing do not carry it.
        b.game.move({600, 300});
        b.game.up({600, 300});
        // The flight lasts 0.3 s, or 18 frames. The move and the lift above used two of them and
        // these 15 make 17, so the swap to the shelf sprite comes with the next frame.
        b.game.frames(15);
        EXPECT_TRUE(s->floorItem(i)->isVisible());
        EXPECT_FALSE(s->shelfItem(i)->isVisible());
        b.game.frames(1);
        EXPECT_TRUE(near(s->floorItem(i)->getPosition(), s->shelfItem(i)->getPosition()));
        EXPECT_FALSE(s->floorItem(i)->isVisible());
        EXPECT_TRUE(s->shelfItem(i)->isVisible());
        // The bottle has no successor; after it comes the water tool, checked below.
        if (i < 2) {
            EXPECT_TRUE(s->floorHint(i + 1)->isVisible());
        }
    }
    // The bottle put away 0.3 s ago: the whoosh at 0.8 s, the tool and its hint at 1.3 s.
    size_t m = b.game.mark();
    b.game.seconds(0.5);
    // The two counts together say that one sound played in this half second and that it was the
    // whoosh.
    EXPECT_EQ(b.game.since(m, {"effect play"}).size(), 1u);
    EXPECT_EQ(b.game.since(m, {"effect play woosh.mp3"}).size(), 1u);
    EXPECT_FALSE(s->waterHint()->isVisible());
    b.game.seconds(0.5);
    EXPECT_TRUE(s->waterHint()->isVisible());
    EXPECT_TRUE(near(s->waterTool()->getPosition(), kWaterHome));
    EXPECT_FALSE(b.game.offCanvas(*s->waterTool()));
    EXPECT_TRUE(b.game.offCanvas(*s->mirrorTool()));
}

TEST(BathroomScene, AThingDroppedNextToItsPlaceGoesBackTiltedAndItsHintsSwapBack) {
    // A fresh room for every item, brought to its turn by putting away the ones before it.
    for (int i = 0; i < 3; ++i) {
        Bathroom b;
        Room* s = b.s;
        for (int before = 0; before < i; ++before) b.putAway(before);
        eng::Sprite* item = s->floorItem(i);
        const Rect place = s->shelfItem(i)->getBoundingBox();
        b.game.down(centreOf(*item));
        // Just below the place, its box not touching it.
        const Vec2 beside{place.origin.x + place.size.width / 2,
                          place.origin.y - item->getBoundingBox().size.height / 2 - 5};
        b.game.move(beside);
        ASSERT_EQ(s->itemStep(), 2 * i + 1) << i;
        const size_t m = b.game.mark();
        b.game.up(beside);
        EXPECT_EQ(withoutIds(b.plays(m)), (std::vector<std::string>{"effect play woosh.mp3 once"})) << i;
        // The step drops back at once, while the item is still in the air, so it can be caught
        // again on the way.
        EXPECT_EQ(s->itemStep(), 2 * i) << i;
        // The hints swap only when the item is home, not at the moment it is dropped.
        EXPECT_TRUE(s->placeHint(i)->isVisible()) << i;
        b.game.seconds(0.3);
        EXPECT_TRUE(near(item->getPosition(), kItemHomes[i])) << i;
        // The return does not restore the first pose: the bottle began at -90 and now rests at 0.
        EXPECT_EQ(item->getRotation(), kPickUpRotations[i]) << i;
        EXPECT_TRUE(s->floorHint(i)->isVisible()) << i;
        EXPECT_FALSE(s->placeHint(i)->isVisible()) << i;
        // Picked up again, it goes away as before.
        b.putAway(i);
        EXPECT_EQ(s->itemStep(), 2 * i + 2) << i;
    }
}

TEST(BathroomScene, PickedUpAgainWithinTheReturnItKeepsThePlaceHint) {
    Bathroom b;
    Room* s = b.s;
    b.game.drag(centreOf(*s->floorItem(0)), {600, 400}, 3);
    b.game.up({600, 400});
    // A third of the 0.3 s return, so the brush is caught in flight; its centre is read afresh
    // because it has moved.
    b.game.seconds(0.1);
    b.game.down(centreOf(*s->floorItem(0)));
    ASSERT_EQ(s->itemStep(), Room::kBrushHeld);
    // Long enough for the abandoned return to have ended. If its hint swap were still pending, it
    // would show the floor hint over the held brush.
    b.game.seconds(0.5);
    EXPECT_FALSE(s->floorHint(0)->isVisible());
    EXPECT_TRUE(s->placeHint(0)->isVisible());
    // Put away then: the brush hint stays away for good.
    b.game.move(s->shelfItem(0)->getPosition());
    b.game.up(s->shelfItem(0)->getPosition());
    b.game.seconds(1);
    EXPECT_FALSE(s->floorHint(0)->isVisible());
    EXPECT_FALSE(s->placeHint(0)->isVisible());
}

TEST(BathroomScene, ThePuddleTakes79MovesAndItsScrubSoundPausesAndResumes) {
    Bathroom b;
    Room* s = b.s;
    b.putAllAway();
    size_t m = b.game.mark();
    b.pickUpWater();
    const unsigned id = s->scrubSoundId();
    // Picking the tool up starts the scrub loop and pauses it straight away, since nothing is
    // being rubbed yet.
    EXPECT_EQ(b.game.since(m, {"effect"}).back(), effectLine("pause", id));
    const Vec2 puddle = s->waterPuddle()->getPosition();
    // Off the puddle: no sound; on it, it resumes with the first move that touches it.
    m = b.game.mark();
    b.game.move({600, 500});
    EXPECT_EQ(b.game.since(m, {"effect"}).size(), 0u);
    b.game.rub(puddle, 40);
    EXPECT_EQ(s->waterTool()->getLocalZOrder(), 10);
    // Forty touching moves cause one resume and no more, so the sound is not restarted by each
    // move.
    EXPECT_EQ(b.game.since(m, {"effect"}), (std::vector<std::string>{effectLine("resume", id)}));
    // Resting: the 1.68 s tick pauses it; rubbing again resumes it.
    m = b.game.mark();
    // Just over one 1.68 s tick, enough for the pause to come while the tool rests.
    b.game.seconds(1.7);
    EXPECT_EQ(b.game.since(m, {"effect"}), (std::vector<std::string>{effectLine("pause", id)}));
    m = b.game.mark();
    // With the 40 before it this makes 78 moves: 255 - 78 * 3 = 21, one move short of done.
    b.game.rub(puddle, 38);
    EXPECT_EQ(b.game.since(m, {"effect"}), (std::vector<std::string>{effectLine("resume", id)}));
    EXPECT_EQ(s->waterPuddle()->getOpacity(), 21);
    EXPECT_EQ(s->waterToolState(), Room::kWaterHeld);
    m = b.game.mark();
    b.game.rub(puddle, 1);
    // The last step would leave 18, but finishing clears the puddle fully, so no faint trace
    // remains.
    EXPECT_EQ(s->waterPuddle()->getOpacity(), 0);
    EXPECT_EQ(s->waterToolState(), Room::kWaterDone);
    EXPECT_FALSE(s->waterHint()->isVisible());
    EXPECT_EQ(b.game.since(m, {"effect"}), (std::vector<std::string>{effectLine("pause", id)}));
    // The praise burst on the puddle; the tick is gone with the task.
    m = b.game.mark();
    // The praise comes a frame after the finishing move, so its sound and particle are looked for
    // only now.
    b.game.frames(1);
    ASSERT_NE(s->praiseParticle(), nullptr);
    EXPECT_TRUE(near(s->praiseParticle()->getPosition(), puddle));
    const std::vector<std::string> praise = b.plays(m);
    ASSERT_EQ(praise.size(), 1u);
    EXPECT_TRUE(std::any_of(std::begin(kPraiseLines), std::end(kPraiseLines), [&](const char* l) {
        // A prefix match, because the log line goes on with the sound's id, which is not known
        // here.
        return praise[0].rfind(std::string("effect play ") + l, 0) == 0;
    })) << praise[0];
    b.game.up(puddle);
    m = b.game.mark();
    // Longer than the 1.68 s tick, so a tick that outlived the task would show up as a pause.
    b.game.seconds(3);
    EXPECT_EQ(b.game.since(m, {"effect pause"}).size(), 0u);
    // The water tool left, the mirror tool came with its hint, two whooshes on the way.
    EXPECT_EQ(b.game.since(m, {"effect play"}).size(), 2u);
    EXPECT_EQ(b.game.since(m, {"effect play woosh.mp3"}).size(), 2u);
    EXPECT_TRUE(b.game.offCanvas(*s->waterTool()));
    EXPECT_TRUE(near(s->waterTool()->getPosition(), kWaterHome - Vec2{600, 0}));
    EXPECT_TRUE(near(s->mirrorTool()->getPosition(), kMirrorHome));
    EXPECT_TRUE(s->mirrorHint()->isVisible());
}

TEST(BathroomScene, TheWaterToolLetGoFliesHomeAndThePuddleKeepsWhatIsLeft) {
    Bathroom b;
    Room* s = b.s;
    b.putAllAway();
    b.pickUpWater();
    const unsigned first = s->scrubSoundId();
    b.game.rub(s->waterPuddle()->getPosition(), 30);
    size_t m = b.game.mark();
    b.game.up(s->waterPuddle()->getPosition());
    EXPECT_EQ(b.game.since(m, {"effect"}),
              (std::vector<std::string>{effectLine("pause", first),
                                        "effect play woosh.mp3 id=" + std::to_string(first + 1) + " once"}));
    // Ready again at the moment of release, before the flight home has ended.
    EXPECT_EQ(s->waterToolState(), Room::kWaterReady);
    b.game.seconds(0.3);
    EXPECT_TRUE(near(s->waterTool()->getPosition(), kWaterHome));
    EXPECT_EQ(s->waterTool()->getLocalZOrder(), 10);
    b.game.seconds(3);
    // 30 moves at 3 each take off 90 and leave 165; waiting neither restores the puddle nor wears
    // it down further.
    EXPECT_EQ(s->waterPuddle()->getOpacity(), 255 - 90);
    // Picked up again: a new scrub sound, and the puddle goes on from there.
    b.pickUpWater();
    // Four ids on: the whoosh of the return, then the pick-up sound, the spoken line and the new
    // loop.
    EXPECT_EQ(s->scrubSoundId(), first + 4);
    // The earlier 30 moves still count, so 48 more bring the total to 78 and the opacity to 21.
    b.game.rub(s->waterPuddle()->getPosition(), 48);
    EXPECT_EQ(s->waterPuddle()->getOpacity(), 21);
    b.game.rub(s->waterPuddle()->getPosition(), 1);
    EXPECT_EQ(s->waterToolState(), Room::kWaterDone);
}

TEST(BathroomScene, TheMirrorTakes82MovesAndOpensBothCloseUps1_2sLater) {
    Bathroom b;
    Room* s = b.s;
    b.putAllAway();
    b.mop();
    b.afterMop();
    size_t m = b.game.mark();
    b.pickUpMirrorTool();
    const unsigned id = s->scrubSoundId();
    EXPECT_EQ(
        b.game.since(m, {"effect"}),
        (std::vector<std::string>{
            "effect play pick_up_general_item.mp3 id=" + std::to_string(id - 2) + " once",
            "effect play Remove_Mirror_Dust.mp3 id=" + std::to_string(id - 1) + " once",
            "effect play rubbing_soap.mp3 id=" + std::to_string(id) + " loop", effectLine("pause", id)}));
    const Vec2 mirror = s->mirrorDust()->getPosition();
    m = b.game.mark();
    b.game.rub(mirror, 81);
    // 255 - 81 * 3 = 12, still above the done mark of 10; the next move would reach 9 and finishes
    // the task.
    EXPECT_EQ(s->mirrorDust()->getOpacity(), 12);
    EXPECT_EQ(s->mirrorToolState(), kHeld);
    EXPECT_EQ(b.game.since(m, {"effect"}), (std::vector<std::string>{effectLine("resume", id)}));
    m = b.game.mark();
    b.game.rub(mirror, 1);
    EXPECT_EQ(s->mirrorDust()->getOpacity(), 0);
    EXPECT_EQ(s->mirrorToolState(), kDone);
    EXPECT_FALSE(s->mirrorHint()->isVisible());
    EXPECT_EQ(b.game.since(m, {"effect"}), (std::vector<std::string>{effectLine("pause", id)}));
    b.game.frames(1);
    EXPECT_TRUE(near(s->praiseParticle()->getPosition(), mirror));
    // Before View_Cmplt the bathtub and the basin do nothing.
    b.game.up(mirror);
    // The tasks are done but the hints are still hidden, and Close_Up_Test goes by the hint.
    b.game.tap(centreOf(*s->bathtub()));
    b.game.tap(centreOf(*s->washBasin()));
    EXPECT_EQ(b.game.screenName(), "Full_Bathroom_Clean");
    // 1.2 s is 72 frames. One frame, one lift and two taps of two frames each made 6, so these 65
    // reach 71 and the variables must still be 0.
    b.game.frames(65);  // the finishing move's frame was 6 frames ago
    EXPECT_EQ(Wash_Basin_Clean_Var, 0);
    EXPECT_EQ(Bathroom_Clean_var, 0);
    b.game.frames(1);
    EXPECT_EQ(Wash_Basin_Clean_Var, 1);
    EXPECT_EQ(Bathroom_Clean_var, 1);
    // View_Cmplt shows the hints through an action, so they get one more frame to turn visible.
    b.game.frames(1);
    EXPECT_TRUE(s->bathtubHint()->isVisible());
    EXPECT_TRUE(s->washBasinHint()->isVisible());
    EXPECT_TRUE(b.game.offCanvas(*s->mirrorTool()));
    // The room's tasks are over: the tools and the things on the shelf do nothing now.
    m = b.game.mark();
    // These points were live during the tasks. Now Touch_Began stops before the pick-up tests,
    // because the variables are no longer 0.
    for (Vec2 p : {kWaterHome, kMirrorHome, s->shelfItem(0)->getPosition(), s->shelfItem(2)->getPosition()})
        b.game.tap(p);
    EXPECT_EQ(b.plays(m).size(), 0u);
}

struct Close_Up_Case {
    bool bathtub;
    const char* opens;
};

TEST(BathroomScene, AfterTheMirrorTheBathtubAndTheBasinOpenTheirCloseUps) {
    // Each target gets its own room, since opening a close-up replaces the scene and ends this
    // one.
    for (const Close_Up_Case c :
         {Close_Up_Case{true, "Bathroom_Cleaning"}, Close_Up_Case{false, "Wash_Basin_View"}}) {
        Bathroom b;
        b.allRoomTasks();
        b.game.up(b.s->mirrorDust()->getPosition());
        // A little beyond the 1.2 s delay, so both hints are showing.
        b.game.seconds(1.3);
        eng::Sprite* hint = c.bathtub ? b.s->bathtubHint() : b.s->washBasinHint();
        const size_t m = b.game.mark();
        const Vec2 at = centreOf(c.bathtub ? *b.s->bathtub() : *b.s->washBasin());
        b.game.down(at);
        // The hint goes with the touch itself, while the room is still the running scene; that gap
        // is where a second touch could otherwise open the close-up twice.
        EXPECT_FALSE(hint->isVisible());
        EXPECT_EQ(b.game.since(m, {"effect play button_press.mp3"}).size(), 1u);
        EXPECT_EQ(b.game.screenName(), "Full_Bathroom_Clean");
        b.game.up(at);
        EXPECT_EQ(b.game.screenName(), c.opens);
        // Exactly one scene change, so lifting the finger did not trigger another.
        EXPECT_EQ(b.game.since(m, {"scene"}).size(), 1u);
    }
}

// The level variables and what the room must show for them; voice says whether the spoken request
// for help is played.
struct Flow_Case {
    int32_t wb, bc;
    const char* tub;
    const char* basin;
    bool tubHint, basinHint, voice;
};

TEST(BathroomScene, TheLevelsVariablesShowTheRoomInFiveWays) {
    const Flow_Case cases[] = {
        {0, 0, "dirty_tub.png", "wash_basin_dirty.png", false, false, true},
        {1, 1, "dirty_tub.png", "wash_basin_dirty.png", true, true, true},
        {2, 1, "dirty_tub.png", "wash_basin_clean.png", true, false, true},
        {1, 2, "clean_tub.png", "wash_basin_dirty.png", false, true, true},
        {2, 2, "clean_tub.png", "wash_basin_clean.png", false, false, false},
    };
    for (const Flow_Case& c : cases) {
        SCOPED_TRACE("WB " + std::to_string(c.wb) + " BC " + std::to_string(c.bc));
        // Counts from the start of the log, because the voice plays while the room is being built,
        // before a mark could be taken.
        const size_t before = 0;
        Bathroom b(c.wb, c.bc);
        Room* s = b.s;
        // Looking at one variable is enough for this table, where 0 appears only as the pair 0 and
        // 0. Task_Mode itself tests both.
        const bool tasks = c.wb == 0;
        EXPECT_EQ(s->bathtub()->texture(), c.tub);
        EXPECT_EQ(s->washBasin()->texture(), c.basin);
        EXPECT_EQ(s->mirror()->texture(), "mirror_clean.png");
        EXPECT_EQ(s->bathtubHint()->isVisible(), c.tubHint);
        EXPECT_EQ(s->washBasinHint()->isVisible(), c.basinHint);
        EXPECT_EQ(b.game.since(before, {"effect play Help_To_Clean_this_Dirty_bathrrom.mp3"}).size(),
                  c.voice ? 1u : 0u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s->shelfItem(i)->isVisible(), !tasks) << i;
            // In hub mode the task objects are never created, so null is expected here and not
            // merely a hidden sprite.
            EXPECT_EQ(s->floorItem(i) != nullptr, tasks) << i;
        }
        EXPECT_EQ(s->waterPuddle() != nullptr, tasks);
        EXPECT_EQ(s->mirrorDust() != nullptr, tasks);
        if (tasks) {
            EXPECT_TRUE(s->floorHint(0)->isVisible());
        }
        EXPECT_FALSE(s->mirrorHint()->isVisible());
        EXPECT_FALSE(s->waterHint()->isVisible());
        // The hints stay as they are; in hub mode touches where the floor things lay do nothing.
        b.game.seconds(2);
        EXPECT_EQ(s->bathtubHint()->isVisible(), c.tubHint);
        EXPECT_EQ(s->washBasinHint()->isVisible(), c.basinHint);
        if (!tasks) {
            const size_t m = b.game.mark();
            for (Vec2 p : kItemHomes) b.game.tap(p);
            EXPECT_EQ(b.plays(m).size(), 0u);
        }
    }
}

TEST(BathroomScene, WithEverythingCleanOnlyTheHomeButtonAndTheBackKeyReact) {
    // One round for each way out, the home button and the back key, each in a fresh room because
    // the popup stays open.
    for (bool key : {false, true}) {
        Bathroom b(2, 2);
        Room* s = b.s;
        const size_t m = b.game.mark();
        for (Vec2 p :
             {centreOf(*s->bathtub()), centreOf(*s->washBasin()), centreOf(*s->mirror()), kItemHomes[0],
              kItemHomes[1], kItemHomes[2], kWaterHome, kMirrorHome, s->shelfItem(0)->getPosition()})
            b.game.tap(p);
        b.game.seconds(2);
        // Neither sound, scene change nor host call: with both variables at 2 the hints are hidden
        // and the room has no tasks.
        EXPECT_EQ(b.game.since(m, {"effect", "scene", "host"}).size(), 0u);
        if (key) {
            b.game.backKey();
        } else {
            b.game.tap(centreOf(*s->homeButton()));
            // Still counted from the mark before the taps, so the home button's own sound is the
            // only one.
            EXPECT_EQ(b.game.since(m, {"effect play"}).size(), 1u);
        }
        EXPECT_NE(b.game.popup(), nullptr);
        EXPECT_EQ(open_check, 1);
    }
}

TEST(BathroomScene, ThePopupHoldsEveryTimerOfTheRoomUntilNo) {
    Bathroom b;
    Room* s = b.s;
    b.allRoomTasks();
    // Game time at the mirror's last move, from which the 1.2 s delay is measured.
    const double finished = b.game.engine().gameTime();
    b.game.up(s->mirrorDust()->getPosition());
    b.game.backKey();
    ASSERT_NE(b.game.popup(), nullptr);
    const size_t m = b.game.mark();
    const Vec2 tool = s->mirrorTool()->getPosition();
    // Far beyond the 1.2 s delay, so a timer that ran on under the popup would have set the
    // variables by now.
    b.game.seconds(5);
    EXPECT_EQ(Wash_Basin_Clean_Var, 0);
    EXPECT_EQ(b.plays(m).size(), 0u);
    EXPECT_TRUE(near(s->mirrorTool()->getPosition(), tool));
    // The bathtub under the popup's catcher opens nothing.
    b.game.tap(centreOf(*s->bathtub()));
    EXPECT_EQ(b.game.screenName(), "Full_Bathroom_Clean");

    b.game.tapCanvas(b.game.popupPoint(*b.game.popup()->no()));
    while (Wash_Basin_Clean_Var != 1 && b.game.engine().gameTime() < finished + 5) b.game.frames();
    // The 5 s under the popup do not count: game time stood still, and the delay still measures
    // 1.2 s to within one frame.
    EXPECT_NEAR(b.game.engine().gameTime() - finished, 1.2, 1.0 / 60 + 1e-6);
    EXPECT_EQ(Bathroom_Clean_var, 1);
    // The whoosh that was still pending was held as well and played once, after No was touched.
    EXPECT_EQ(b.game.since(m, {"effect play woosh.mp3"}).size(), 1u);
}

// scripts/bathroom_level.script from launch through the level select and the whole level, over the
// generated pack, checked against bathroom_level.trace.
TEST(BathroomLevelScript, PlaysTheRoomAndBothCloseUpsAndLeavesThroughThePopup) {
    eng::test::TempDir dir;
    platform::Options options = gametest::scriptOptions(dir);
    options.assets = TIDYHOME_PACK_DIR;
    platform::test::Script_Hooks hooks;
    // Checked when the script ends: 2 in both variables means each close-up was finished, not just
    // opened.
    hooks.after = [] {
        EXPECT_EQ(Wash_Basin_Clean_Var, 2);
        EXPECT_EQ(Bathroom_Clean_var, 2);
    };
    gametest::checkGameScript(options, "screens/bathroom/scripts/bathroom_level", hooks);
}

}  // namespace

// --- seeded odd moves between the steps ---------------------------------------------------------

namespace {

// Plays the room's tasks with extra moves mixed in between the steps, chosen from the seed.
// Whatever those moves do, the steps must still bring the room to the state where both close-ups
// are open.
void playRoomTasks(uint32_t seed) {
    Bathroom b;
    Room* s = b.s;
    gametest::Level_Surface level;
    level.layer = s;
    // The stray moves may grab any of these, in turn or not. They exist because the room is opened
    // with both variables at 0.
    level.draggables = [s] {
        return std::vector<eng::Node*>{s->floorItem(0), s->floorItem(1), s->floorItem(2), s->waterTool(),
                                       s->mirrorTool()};
    };
    // Touches here could open the popup or a close-up and so take the room away from the steps
    // that follow.
    level.keepOff = [s] { return std::vector<eng::Node*>{s->homeButton(), s->bathtub(), s->washBasin()}; };
    const std::vector<std::function<void()>> steps = {
        [&] { b.putAway(0); },
        [&] { b.putAway(1); },
        [&] {
            b.putAway(2);
            b.game.seconds(1.0);
        },
        // A task the odd moves have already finished is left out: its tool has gone.
        [&] {
            // Stray rubbing may already have cleared the puddle; the wait then gives the mirror
            // tool the same 2.3 s that afterMop would.
            if (s->waterToolState() == Room::kWaterDone) return b.game.seconds(2.3);
            b.mop();
            b.afterMop();
        },
        [&] {
            if (s->mirrorToolState() != kDone) {
                b.wipeMirror();
                b.game.up(s->mirrorDust()->getPosition());
            }
            // Runs on both paths, so the 1.2 s delay has passed before the final condition is
            // tested.
            b.game.seconds(1.3);
        },
    };
    gametest::playWithOddMoves(seed, b.game.game(), level, steps,
                               [] { return Wash_Basin_Clean_Var == 1 && Bathroom_Clean_var == 1; });
}

LEVEL_PROPERTY_TEST(BathroomRoomProperty, playRoomTasks);

}  // namespace

namespace {

// Picked up before the 0.3 s after the brush landed are over, the toothpaste keeps its floor hint
// off, over the held item and at the empty spot later.
TEST(BathroomScene, APendingFloorHintIsCalledOffByAPickUpWithinItsDelay) {
    Bathroom b;
    Room* s = b.s;
    b.carryHome(0);
    b.game.up(s->shelfItem(0)->getPosition());
    b.game.frames(6);  // 0.1 s: the toothpaste's hint is still to come
    b.game.drag(centreOf(*s->floorItem(1)), {600, 400}, 2);
    // 0 + 3 is kToothpasteHeld: the brush has landed and the toothpaste is already in the hand.
    EXPECT_EQ(s->itemStep(), Room::kBrushReady + 3);
    // Past the moment when the hint was due, so it is seen to have been called off and not just to
    // be late.
    b.game.seconds(0.5);
    EXPECT_FALSE(s->floorHint(1)->isVisible());
    EXPECT_TRUE(s->placeHint(1)->isVisible());
    b.game.up({600, 400});
    b.game.seconds(0.5);  // back on the floor: its hint is shown again
    EXPECT_TRUE(s->floorHint(1)->isVisible());
    b.carryHome(1);
    b.game.up(s->shelfItem(1)->getPosition());
    // Covers the landing and the hint delay, so a leftover timer would have shown the hint at the
    // now empty spot.
    b.game.seconds(1.0);
    EXPECT_FALSE(s->floorHint(1)->isVisible());
}

// One carried object: how far the room must be played before it can be grabbed, and where it must
// come to rest. The object is looked up through a function because its sprite exists only once the
// test has built its room.
struct Room_Carry_Case {
    const char* name;
    int reach;  // 0: at the start, 1: after the three things, 2: after the puddle
    std::function<eng::Node*(Room&)> object;
    Vec2 home;
};

const Room_Carry_Case kRoomCarry[] = {
    {"brush", 0, [](Room& s) { return s.floorItem(0); }, kItemHomes[0]},
    {"waterTool", 1, [](Room& s) { return s.waterTool(); }, kWaterHome},
    {"mirrorTool", 2, [](Room& s) { return s.mirrorTool(); }, kMirrorHome},
};

class BathroomCarry : public ::testing::TestWithParam<std::tuple<Room_Carry_Case, int>> {};

TEST_P(BathroomCarry, DroppedGrabbedOnItsWayBackAndDroppedAgainItRestsAtHome) {
    const auto& [c, gap] = GetParam();
    // Three objects with three gaps give nine cases; under the sanitizers only the three with gap
    // 1 run.
    if (gametest::kUnderSanitizers && gap != 1) GTEST_SKIP() << "one gap only, under the sanitizers";
    Bathroom b;
    // The stages add up: the mirror tool at reach 2 needs the things put away first and then the
    // puddle mopped.
    if (c.reach >= 1) b.putAllAway();
    if (c.reach >= 2) {
        b.mop();
        b.afterMop();
    }
    eng::Node* object = c.object(*b.s);
    gametest::expectRestsAtHomeAfterTheRace(b.game.game(), object, gap, c.home);
}

// Combines every object with every gap, so a new entry in kRoomCarry is tested with all three gaps
// without further code.
INSTANTIATE_TEST_SUITE_P(Objects, BathroomCarry,
                         ::testing::Combine(::testing::ValuesIn(kRoomCarry), ::testing::Values(1, 2, 10)),
                         gametest::Carry_Case_Name());

}  // namespace
