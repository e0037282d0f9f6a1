// The living room's cleaning screen played by touch over the generated pack: its layout and
// animations, the four drag tasks in their order with their move counts, sounds, drops and
// hand-overs, the bursts and praise, the frames straightened in order, the next button, and the
// home button and back key opening the leave-level popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/level_property_test_support.h"
#include "engine/engine.h"
#include "screens/livingroom/living_room_test_support.h"
#include "screens/livingroom/room_cleaning_view.h"
#include "screens/scene_flow.h"

namespace {

using eng::Vec2;
using gametest::near;
using gametest::withoutIds;
using roomtest::Room_Game;
using View = Room_Cleaning_View;

Vec2 centre(const eng::Node& n) {
    return Room_Game::centreOf(n);
}

const std::vector<std::string> kPraise = {"beautiful.mp3", "Excellent.mp3", "owsome.mp3", "perfect.mp3",
                                          "pretty.mp3",    "Well_Done.mp3", "ohwow.mp3"};
// How many of the trace lines are a praise line being played.
size_t praiseLines(const std::vector<std::string>& lines) {
    // Matches only the start of a line, because the trace puts more after the file name, such as
    // "once".
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& t) {
        return std::any_of(kPraise.begin(), kPraise.end(),
                           [&](const std::string& p) { return t.rfind("effect play " + p, 0) == 0; });
    }));
}

// The cleaning screen opened and ready to play, with helpers that drive each task through touches
// alone. The tests check progress through the view's accessors and the trace of sounds and scenes.
struct Room {
    Room() {
        game.open(&roomCleaningScene);
        s = game.screen<View>();
    }

    // Fingers that put each tool's working area on the middle of one piece of dirt.
    Vec2 floorFinger(int n) { return centre(*s->dust()[n]) + Vec2{20, 140}; }
    // Undoes the broom tip's offset in Cobweb_Move: the tip is placed 50 left of and 120 above the
    // finger, so the finger goes 50 right of and 120 below the cobweb.
    Vec2 cobwebFinger(int n) { return centre(*s->webs()[n]) + Vec2{50, -120}; }
    // The wall tool is anchored at the middle of its bottom edge, so its box stands above the
    // finger. Lowering the finger by half the box's height brings the middle of the box onto the
    // crack.
    Vec2 wallFinger(int n) {
        const float h = s->wallCleaner()->getBoundingBox().size.height;
        return centre(*s->cracks()[n]) - Vec2{0, h / 2};
    }
    Vec2 windowFinger() { return centre(*s->windowDirt()); }

    // Leaves the finger down, so that the rubs that follow are moves of the same touch.
    void pickUp(const eng::Node& tool) { game.down(centre(tool)); }

    // Each task played to its end from the moment its tool is home, then the wait for the next
    // tool to come up (2.5 s after the end; the first frame hint 1.3 s after the window).
    void cleanFloor() {
        // The second rub ends the task, so the lift finds nothing held. The wait of 2.6 s just
        // passes the broom's arrival at 2.5 s.
        pickUp(*s->floorCleaner());
        game.rub(floorFinger(2), 82);
        game.rub(floorFinger(1), 82);
        game.up(floorFinger(1));
        game.seconds(2.6);
    }
    void sweepCobwebs() {
        pickUp(*s->broom());
        // Cobwebs lose 5 a move: 49 moves take 255 to 10, which is just enough.
        for (int n = 1; n <= 3; ++n) game.rub(cobwebFinger(n), 49);
        game.up(cobwebFinger(3));
        game.seconds(2.6);
    }
    void scrubWall() {
        pickUp(*s->wallCleaner());
        game.rub(wallFinger(1), 82);
        game.rub(wallFinger(2), 82);
        game.up(wallFinger(2));
        game.seconds(2.6);
    }
    void wipeWindow() {
        pickUp(*s->windowCleaner());
        game.rub(windowFinger(), 82);
        game.up(windowFinger());
        // Passes the 1.3 s step that makes the frames answer; without it straightenFrames would
        // tap too early.
        game.seconds(1.4);
    }
    void straightenFrames() {
        // The only order Frame_Task accepts; any other would leave frames crooked.
        for (int n : {1, 4, 3}) {
            game.tap(frameSpot(n));
            game.frames();
        }
    }
    // A point of frame n's box that no other crooked frame's box covers (a straight one takes no tap).
    Vec2 frameSpot(int n) {
        // Tries the centre first and then points further out, 25 in all. A point under another
        // crooked frame is passed over because the tap could straighten that one instead. Frames
        // 2, 5 and 6 are not looked at, since they take no taps.
        const eng::Rect box = s->frames()[n]->getBoundingBox();
        for (float fx : {0.5f, 0.3f, 0.7f, 0.2f, 0.8f})
            for (float fy : {0.5f, 0.3f, 0.7f, 0.2f, 0.8f}) {
                const Vec2 p{box.origin.x + fx * box.size.width, box.origin.y + fy * box.size.height};
                bool alone = true;
                for (int other : {1, 3, 4})
                    if (other != n && s->frames()[other]->getRotation() != 0 &&
                        s->frames()[other]->getBoundingBox().containsPoint(p))
                        alone = false;
                if (alone) return p;
            }
        // Records the failure but still returns a point, so the calling test runs on to its end.
        ADD_FAILURE() << "frame " << n << " has no point of its own";
        return centre(*s->frames()[n]);
    }

    Room_Game game;
    // Not owned: the view lives in its scene, so this pointer must not be used once another scene
    // has taken over.
    View* s = nullptr;
};

// --- layout ---------------------------------------------------------------------------------------

TEST(RoomCleaning, LaysOutTheRoomInTheTablesOrder) {
    Room_Game game;
    // Built without running a frame, because the first actions would already move tools and hints
    // away from the positions in the table.
    View* s = game.build<View>(&roomCleaningScene);
    ASSERT_NE(s, nullptr);
    // The 48-pixel banner of a 768-pixel screen squeezes the level.
    EXPECT_FLOAT_EQ(s->getScaleY(), 1 - 48.0f / 768);

    // The first ten children are full-screen layers centred at (512, 384). They come first so that
    // everything else is drawn over them.
    const std::vector<std::string> backdrop = {"wall.png",  "Cd.png",    "floor.png", "living_room_bg_01.png",
                                               "cd_02.png", "tree.png",  "kabat.png", "window.png",
                                               "Door.png",  "carpet.png"};
    const auto& children = s->children();
    // Stops the test here if there are too few children, as the loop below indexes them without a
    // check.
    ASSERT_GE(children.size(), backdrop.size());
    for (size_t i = 0; i < backdrop.size(); ++i) {
        EXPECT_EQ(children[i]->imageName(), backdrop[i]);
        EXPECT_TRUE(near(children[i]->getPosition(), {512, 384}));
    }

    struct Row {
        const eng::Node* node;
        const char* image;
        Vec2 at;
        float rotation;
        Vec2 scale;
        bool visible;
    };
    // Positions are for the 1024 x 768 frame. All four tools start below the screen at y -176.34.
    // The two tips borrow a frame's picture and stay invisible, as only their boxes are used.
    const Row rows[] = {
        {s->frames()[1], "frame_01.png", {547.94f, 562.71f}, -20, {1, 1}, true},
        {s->frames()[2], "frame_02.png", {611.84f, 502.80f}, 0, {1, 1}, true},
        {s->frames()[3], "frame_03.png", {660.76f, 571.69f}, 20, {1, 1}, true},
        {s->frames()[4], "frame_04.png", {697.70f, 494.82f}, -20, {1, 1}, true},
        {s->frames()[5], "frame_05.png", {373.23f, 387.99f}, 0, {1, 1}, true},
        {s->frames()[6], "frame_06.png", {323.31f, 347.06f}, 0, {1, 1}, true},
        {s->dust()[1], "floor_dust_01.png", {192.53f, 106.46f}, 0, {1, 1}, true},
        {s->dust()[2], "floor_dust_02.png", {802.52f, 78.50f}, 0, {1, 1}, true},
        {s->webs()[1], "net_01.png", {801.52f, 601.64f}, 0, {1, 1}, true},
        {s->webs()[2], "net_02.png", {578.89f, 563.70f}, 0, {1, 1}, true},
        {s->webs()[3], "net_03.png", {168.57f, 611.63f}, 0, {1, 1}, true},
        {s->cracks()[1], "wall_crack_01.png", {757.60f, 436.91f}, 0, {1, 1}, true},
        {s->cracks()[2], "wall_crack_02.png", {865.42f, 436.91f}, 0, {1, 1}, true},
        {s->windowDirt(), "window_dust.png", {995.21f, 513.79f}, 0, {1, 1}, true},
        {s->floorCleaner(), "floor_cleaning_tool.png", {475.06f, -176.34f}, 0, {1, 1}, true},
        {s->floorCleanerTip(), "frame_04.png", {475.06f, -176.34f}, 0, {1.2f, 0.5f}, false},
        {s->broom(), "net_cleaning_tool.png", {484.05f, -176.34f}, 0, {1, 1}, true},
        {s->broomTip(), "frame_04.png", {484.05f, -176.34f}, 0, {1, 1}, false},
        {s->wallCleaner(), "wall_cleaning_tool.png", {475.06f, -176.34f}, 0, {1, 1}, true},
        {s->windowCleaner(), "mirror_wash_use_tool.png", {475.06f, -176.34f}, 0, {2, 2}, true},
        {s->floorHands()[1], "hand (1).png", {169.56f, 187.32f}, 90, {1, 1}, false},
        {s->floorHands()[2], "hand (1).png", {2000, 2000}, 50, {1, 1}, false},
        {s->cobwebHands()[1], "hand (1).png", {687.71f, 647.57f}, 30, {1, 1}, false},
        {s->cobwebHands()[2], "hand (1).png", {434.13f, 564.70f}, 0, {1, 1}, false},
        {s->cobwebHands()[3], "hand (1).png", {33.79f, 561.71f}, 0, {1, 1}, false},
        {s->crackHands()[1], "hand (1).png", {754.60f, 525.77f}, 90, {1, 1}, false},
        {s->crackHands()[2], "hand (1).png", {856.43f, 542.74f}, 90, {1, 1}, false},
        {s->windowHand(), "hand (1).png", {896.37f, 558.71f}, 0, {1, 1}, false},
        {s->frameHands()[1], "hand (1).png", {466.08f, 549.73f}, 0, {1, 1}, false},
        {s->frameHands()[2], "hand (1).png", {612.84f, 469.86f}, 0, {1, 1}, false},
        {s->frameHands()[3], "hand (1).png", {589.87f, 631.59f}, 60, {1, 1}, false},
        {s->homeButton(), "level_button.png", {50.76f, 49.55f}, 0, {0.7f, 0.7f}, true},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.node, nullptr) << row.image;
        EXPECT_EQ(row.node->imageName(), row.image);
        EXPECT_TRUE(near(row.node->getPosition(), row.at)) << row.image;
        EXPECT_NEAR(row.node->getRotation(), row.rotation, 1e-3) << row.image;
        EXPECT_NEAR(row.node->getScaleX(), row.scale.x, 1e-6) << row.image;
        EXPECT_NEAR(row.node->getScaleY(), row.scale.y, 1e-6) << row.image;
        EXPECT_EQ(row.node->isVisible(), row.visible) << row.image;
        // With the same z order for all, what covers what depends only on the order of the
        // children, which is checked next.
        EXPECT_EQ(row.node->getLocalZOrder(), 0) << row.image;
    }
    // Drawn in the table's order, later over earlier.
    std::vector<const eng::Node*> order;
    for (const auto& c : children) order.push_back(c.get());
    // Comparing each row with the one before it is enough to prove the whole order.
    for (size_t i = 1; i < std::size(rows); ++i) {
        const auto a = std::find(order.begin(), order.end(), rows[i - 1].node);
        const auto b = std::find(order.begin(), order.end(), rows[i].node);
        EXPECT_LT(a, b) << rows[i - 1].image << " before " << rows[i].image;
    }
    // The anchor decides which part of the tool sits at the finger, so the reach of the tools and
    // the finger offsets in Room depend on these values.
    EXPECT_EQ(s->broom()->getAnchorPoint(), (Vec2{0.9f, 0}));
    EXPECT_EQ(s->wallCleaner()->getAnchorPoint(), (Vec2{0.5f, 0}));
    // The next button waits 1000 points to the right.
    EXPECT_TRUE(near(s->next()->getPosition(), {1977.24f, 44.56f}));
    EXPECT_EQ(s->next()->imageName(), "next_button.png");
    EXPECT_NEAR(s->next()->getScaleX(), 0.7f, 1e-6);
    game.frames();
    EXPECT_EQ(game.screenName(), "Room_Cleaning_View");
}

TEST(RoomCleaning, BuildingGreetsAndStartsTheAnimations) {
    Room r;
    View* s = r.s;
    // Reads the trace from its very beginning, since the greeting is played while the screen is
    // being opened.
    EXPECT_EQ(withoutIds(r.game.since(0, {"effect play Help", "scene Room"})),
              (std::vector<std::string>{"effect play Help to Clean this Dirty Room.mp3 once",
                                        "scene Room_Cleaning_View"}));

    // Opening has already run one frame, so 17 more make 18. The 12 below bring it to 30, which is
    // 0.5 s at 60 frames a second.
    r.game.frames(17);
    EXPECT_NEAR(s->broom()->getRotation(), -5, 1e-3);
    // 0.5 s in: pulses at their high point, the second floor hint glided into place.
    r.game.frames(12);
    EXPECT_NEAR(s->next()->getScaleX(), 0.8f, 1e-4);
    EXPECT_NEAR(s->windowCleaner()->getScaleX(), 2.1f, 1e-4);
    EXPECT_TRUE(near(s->floorHands()[2]->getPosition(), {713.67f, 130.42f}));
    // Hint 1 has moved down by 20 although it is still hidden: the hints' motions run from the
    // start and do not wait for them to show.
    EXPECT_TRUE(near(s->floorHands()[1]->getPosition(), {169.56f, 167.32f}));
    EXPECT_FALSE(s->floorHands()[1]->isVisible());

    // 1.0 s: the floor tool is home and the floor hints show; the others stay hidden.
    r.game.frames(29);
    // This is frame 59. Checking just before and just after frame 60 pins the hints to 1.0 s
    // exactly.
    EXPECT_FALSE(s->floorHands()[1]->isVisible());
    r.game.frames(1);
    EXPECT_TRUE(near(s->floorCleaner()->getPosition(), {475.06f, 176.34f}));
    EXPECT_TRUE(s->floorHands()[1]->isVisible());
    EXPECT_TRUE(s->floorHands()[2]->isVisible());
    // Already moved from y 558.71 while hidden, so it is in place long before the window's turn.
    EXPECT_TRUE(near(s->windowHand()->getPosition(), {896.37f, 338.08f}));
    for (const eng::Sprite* h : s->cobwebHands()) EXPECT_FALSE(h->isVisible());
    EXPECT_EQ(s->floorTaskState(), View::kToolWaiting);
}

// --- buttons and keys -------------------------------------------------------------------------------

TEST(RoomCleaning, TheNextButtonIsOutOfReachUntilTheFramesHangStraight) {
    Room r;
    const size_t m = r.game.mark();
    // Taps where the button will stand at the end. It is still 1000 points to the right, so
    // neither a click nor a scene change may appear.
    r.game.tap({977.24f, 44.56f});
    r.game.frames();
    EXPECT_TRUE(r.game.since(m, {"effect", "scene"}).empty());
    EXPECT_EQ(r.game.screen<View>(), r.s);
}

// One way of asking to leave the level. The key is not used when the home button is the way.
struct Opening_Case {
    const char* name;
    bool home;  // the home button, else a key
    eng::KeyCode key;
};

class Cleaning_Opening : public ::testing::TestWithParam<Opening_Case> {};

TEST_P(Cleaning_Opening, HomeButtonOrAnyKeyOpensTheLeaveLevelPopup) {
    const Opening_Case c = GetParam();
    Room r;
    const size_t m = r.game.mark();
    if (c.home) {
        r.game.tap(centre(*r.s->homeButton()));
    } else {
        r.game.engine().keyReleased(c.key);
        r.game.frames();
    }
    // A key opens the popup without a sound. The button's click is expected first, ahead of the
    // pausing of effects, music and loop.
    std::vector<std::string> expected = {"effect pause-all", "music pause", "loop pause"};
    if (c.home) expected.insert(expected.begin(), "effect play button_press.mp3 once");
    EXPECT_EQ(withoutIds(r.game.since(m, {"effect", "music", "loop"})), expected);
    // The global flag that marks the popup as up; it must be back at 0 once the popup closes, or
    // the next request would be ignored.
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(r.game.engine().isPaused());
    ASSERT_EQ(r.game.popups().size(), 1u);
    EXPECT_EQ(r.game.popups()[0]->getLocalZOrder(), 1000);

    // While it is up: keys do nothing and the catcher keeps the home button from every touch.
    const size_t m2 = r.game.mark();
    // Neither may open a second popup or even play the button's click.
    r.game.backKey();
    r.game.tap(centre(*r.s->homeButton()));
    EXPECT_EQ(r.game.popups().size(), 1u);
    EXPECT_TRUE(r.game.since(m2, {"effect", "loop"}).empty());

    // NO goes back to the level, whose timers and actions go on from where they stopped.
    r.game.tapCanvas(Room_Game::canvasCentreOf(*r.game.popups()[0]->no()));
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(r.game.engine().isPaused());
}

INSTANTIATE_TEST_SUITE_P(RoomCleaning, Cleaning_Opening,
                         ::testing::Values(Opening_Case{"home", true, eng::KeyCode::Back},
                                           Opening_Case{"back", false, eng::KeyCode::Back},
                                           Opening_Case{"otherKey", false, eng::KeyCode::Other}),
                         [](const auto& info) { return info.param.name; });

TEST(RoomCleaning, HomeWithThePopupFlagUpOnlyClicks) {
    Room r;
    // The flag is raised by hand with no popup behind it. The button still clicks, but nothing is
    // paused and no popup is added.
    open_check = 1;
    const size_t m = r.game.mark();
    r.game.tap(centre(*r.s->homeButton()));
    EXPECT_EQ(withoutIds(r.game.since(m, {"effect", "music", "loop"})),
              (std::vector<std::string>{"effect play button_press.mp3 once"}));
    EXPECT_TRUE(r.game.popups().empty());
}

// --- the floor ------------------------------------------------------------------------------------

TEST(RoomCleaning, FloorDustTakesEightyTwoMovesEachPatchTwoFirst) {
    Room r;
    View* s = r.s;
    // The floor tool reaches its home at 1.0 s; before that its centre would still be moving.
    r.game.seconds(1.0);

    size_t m = r.game.mark();
    r.game.down(centre(*s->floorCleaner()));
    EXPECT_EQ(s->floorTaskState(), View::kToolHeld);
    const unsigned vacuum = s->vacuumSound();
    // The order Pick_Up keeps: the pick-up sound, the spoken line, then the loop started and
    // paused in the same touch.
    EXPECT_EQ(withoutIds(r.game.since(m, {"effect"})),
              (std::vector<std::string>{
                  "effect play pick_up_general_item.mp3 once", "effect play Remove_Floor_dust.mp3 once",
                  "effect play vacuumCleaner.mp3 loop", "effect pause " + std::to_string(vacuum)}));

    // Off the dust the moves do not count and the vacuum is quiet.
    m = r.game.mark();
    // With the finger at (400, 400) the tip is at (380, 260), clear of both patches. Each of the
    // five moves asks for the pause, hence five equal lines.
    r.game.rub({400, 400}, 5);
    EXPECT_EQ(s->dust()[1]->getOpacity(), 255);
    EXPECT_EQ(s->dust()[2]->getOpacity(), 255);
    EXPECT_EQ(r.game.since(m, {"effect"}),
              std::vector<std::string>(5, "effect pause " + std::to_string(vacuum)));

    r.game.rub(r.floorFinger(2), 81);
    // Leaves 12, still above the limit of 10, so the patch is there with the vacuum sounding over
    // it. One more move has to clear it.
    EXPECT_EQ(s->dust()[2]->getOpacity(), 255 - 3 * 81);
    EXPECT_FALSE(r.game.engine().audio().effectPaused(vacuum));
    m = r.game.mark();
    r.game.rub(r.floorFinger(2), 1);
    EXPECT_EQ(s->dust()[2]->getOpacity(), 0);
    EXPECT_TRUE(near(s->dust()[2]->getPosition(), {20000, 2000}));
    // Only the cleared patch loses its hint; the other still has to be found.
    EXPECT_FALSE(s->floorHands()[2]->isVisible());
    EXPECT_TRUE(s->floorHands()[1]->isVisible());
    EXPECT_EQ(praiseLines(r.game.since(m)), 1u);
    // The burst is out of sight with the patch.
    ASSERT_NE(s->lastBurst(), nullptr);
    EXPECT_TRUE(near(s->lastBurst()->getPosition(), {20000, 2000}));
    EXPECT_EQ(s->dust()[2]->getRotation(), 1);
    // One patch alone does not end the task.
    EXPECT_EQ(s->floorTaskState(), View::kToolHeld);

    // The second patch; its last move ends the task: every sound stops and the tools change over.
    r.game.rub(r.floorFinger(1), 81);
    EXPECT_EQ(s->dust()[1]->getOpacity(), 255 - 3 * 81);
    m = r.game.mark();
    r.game.rub(r.floorFinger(1), 1);
    EXPECT_EQ(s->floorTaskState(), View::kTaskFinished);
    const std::vector<std::string> end = withoutIds(r.game.since(m, {"effect"}));
    // The last move gives several lines, and the checks below count back from the end, so a short
    // list has to stop the test first.
    ASSERT_GE(end.size(), 3u);
    EXPECT_EQ(end[end.size() - 2], "effect stop-all");
    EXPECT_EQ(end.back(), "effect pause " + std::to_string(vacuum));
    EXPECT_EQ(praiseLines(end), 1u);
    // The tool is home in the same move, although the finger is still down over the patch.
    EXPECT_TRUE(near(s->floorCleaner()->getPosition(), {475.06f, 176.34f}));

    // Lifting the finger now finds no tool held.
    r.game.up(r.floorFinger(1));
    EXPECT_EQ(s->floorTaskState(), View::kTaskFinished);
}

TEST(RoomCleaning, AfterTheFloorTheBroomComesUpAndTheCobwebHintsShowAtTwoSeconds) {
    Room r;
    View* s = r.s;
    r.game.seconds(1.0);
    r.game.down(centre(*s->floorCleaner()));
    r.game.rub(r.floorFinger(2), 82);
    r.game.rub(r.floorFinger(1), 82);  // the floor ends in this frame
    const size_t m = r.game.mark();

    // The floor tool waits 0.5 s and glides for 1.0 s. The broom's own wait is 1.5 s, so it has
    // not moved yet.
    r.game.seconds(1.5);  // the floor tool has left; the broom is about to rise
    EXPECT_TRUE(near(s->floorCleaner()->getPosition(), {475.06f, -176.34f}));
    EXPECT_TRUE(near(s->broom()->getPosition(), {484.05f, -176.34f}));
    r.game.seconds(0.5);
    EXPECT_EQ(s->floorTaskState(), View::kHintsHandedOn);
    // The one sound played in the two seconds since the mark is that of the hand-over.
    EXPECT_EQ(withoutIds(r.game.since(m, {"effect play"})),
              (std::vector<std::string>{"effect play woosh.mp3 once"}));
    r.game.frames();  // shown by an action, in the next frame
    for (const eng::Sprite* h : s->cobwebHands()) EXPECT_TRUE(h->isVisible());
    // 2.5 s after the end: the broom's wait of 1.5 s and its glide of 1.0 s are over.
    r.game.seconds(0.5);
    EXPECT_TRUE(near(s->broom()->getPosition(), {484.05f, 21.60f}));
}

TEST(RoomCleaning, ADroppedToolKeepsThePartialFadingAndGlidesHome) {
    Room r;
    View* s = r.s;
    r.game.seconds(1.0);
    r.game.down(centre(*s->floorCleaner()));
    r.game.rub(r.floorFinger(2), 40);
    const size_t m = r.game.mark();
    r.game.up(r.floorFinger(2));
    EXPECT_EQ(s->floorTaskState(), View::kToolWaiting);
    // 40 moves have taken the patch from 255 to 135, and the drop leaves it there.
    EXPECT_EQ(s->dust()[2]->getOpacity(), 255 - 3 * 40);
    EXPECT_TRUE(r.game.engine().audio().effectPaused(s->vacuumSound()));
    // Exactly the length of the glide home after a drop.
    r.game.seconds(0.3);
    EXPECT_TRUE(near(s->floorCleaner()->getPosition(), {475.06f, 176.34f}));
    // The hand-over step runs and finds nothing to hand over.
    EXPECT_TRUE(r.game.since(m, {"effect play"}).empty());

    r.game.down(centre(*s->floorCleaner()));
    EXPECT_EQ(s->floorTaskState(), View::kToolHeld);
    // 40 moves before the drop and 42 after it make the 82 a patch takes, so nothing was lost or
    // given back in between.
    r.game.rub(r.floorFinger(2), 42);
    EXPECT_EQ(s->dust()[2]->getOpacity(), 0);
}

// --- the cobwebs ------------------------------------------------------------------------------------

TEST(RoomCleaning, CobwebsTakeFortyNineMovesAndTheFirstKeepsTheBroomSounding) {
    Room r;
    View* s = r.s;
    r.game.seconds(1.0);
    r.cleanFloor();

    size_t m = r.game.mark();
    r.game.down(centre(*s->broom()));
    EXPECT_EQ(s->cobwebTaskState(), View::kToolHeld);
    const unsigned broom = s->broomSound();
    EXPECT_EQ(withoutIds(r.game.since(m, {"effect"})),
              (std::vector<std::string>{
                  "effect play pick_up_general_item.mp3 once", "effect play Remove_sprider_web.mp3 once",
                  "effect play broom-sweep-1.wav loop", "effect pause " + std::to_string(broom)}));

    r.game.rub(r.cobwebFinger(1), 48);
    // Leaves 15; the 49th move brings it to 10 and clears it.
    EXPECT_EQ(s->webs()[1]->getOpacity(), 255 - 5 * 48);
    m = r.game.mark();
    r.game.rub(r.cobwebFinger(1), 1);
    EXPECT_EQ(s->webs()[1]->getOpacity(), 0);
    EXPECT_FALSE(s->cobwebHands()[1]->isVisible());
    EXPECT_EQ(praiseLines(r.game.since(m)), 1u);
    // Cleared, it stays where it was: a stroke over it still resumes the broom and does nothing else.
    EXPECT_TRUE(near(s->webs()[1]->getPosition(), {801.52f, 601.64f}));
    m = r.game.mark();
    // Three moves give three resumes, with no pause, no praise and no second burst.
    r.game.rub(r.cobwebFinger(1), 3);
    EXPECT_EQ(r.game.since(m, {"effect"}),
              std::vector<std::string>(3, "effect resume " + std::to_string(broom)));

    r.game.rub(r.cobwebFinger(2), 49);
    EXPECT_EQ(s->webs()[2]->getOpacity(), 0);
    r.game.rub(r.cobwebFinger(3), 48);
    // Two cobwebs are gone and the third is one move short, so the broom must still be held.
    EXPECT_EQ(s->cobwebTaskState(), View::kToolHeld);
    r.game.rub(r.cobwebFinger(3), 1);
    EXPECT_EQ(s->cobwebTaskState(), View::kTaskFinished);
    EXPECT_TRUE(near(s->broom()->getPosition(), {484.05f, 21.60f}));
    r.game.seconds(2.0);
    EXPECT_EQ(s->cobwebTaskState(), View::kHintsHandedOn);
    r.game.frames();
    for (const eng::Sprite* h : s->crackHands()) EXPECT_TRUE(h->isVisible());
    // Together with the 2.0 s above this makes 2.5 s, when the wall tool has finished rising.
    r.game.seconds(0.5);
    EXPECT_TRUE(near(s->wallCleaner()->getPosition(), {475.06f, 38}));
}

TEST(RoomCleaning, TheBroomCanBeTakenWhileItRises) {
    Room r;
    View* s = r.s;
    r.game.seconds(1.0);
    r.game.down(centre(*s->floorCleaner()));
    r.game.rub(r.floorFinger(2), 82);
    r.game.rub(r.floorFinger(1), 82);
    r.game.up(r.floorFinger(1));
    r.game.seconds(1.5 + 0.5);  // halfway up
    // Makes sure that part of the broom is already on the screen, so the touch below tests a
    // rising tool and not a hidden one.
    ASSERT_GT(s->broom()->getBoundingBox().maxY(), 0);
    r.game.down(centre(*s->broom()));
    EXPECT_EQ(s->cobwebTaskState(), View::kToolHeld);
    // Still rocking while held.
    const float before = s->broom()->getRotation();
    // Taking the broom ends its rise but not its rocking, so its angle must differ a few frames
    // later.
    r.game.frames(6);
    EXPECT_NE(s->broom()->getRotation(), before);
}

// --- the wall and the window --------------------------------------------------------------------------

TEST(RoomCleaning, WallStainsTakeEightyTwoMovesTheFirstTouchedIsTheOneRubbed) {
    Room r;
    View* s = r.s;
    r.game.seconds(1.0);
    r.cleanFloor();
    r.sweepCobwebs();

    r.game.down(centre(*s->wallCleaner()));
    EXPECT_EQ(s->wallTaskState(), View::kToolHeld);
    // Ten moves take the second stain to 225. The 71 and the 1 further down complete its 82, so
    // work on the other stain in between costs it nothing.
    r.game.rub(r.wallFinger(2), 10);  // the second stain may be rubbed first
    EXPECT_EQ(s->cracks()[2]->getOpacity(), 255 - 30);
    r.game.rub(r.wallFinger(1), 82);
    EXPECT_EQ(s->cracks()[1]->getOpacity(), 0);
    EXPECT_FALSE(s->crackHands()[1]->isVisible());
    r.game.rub(r.wallFinger(2), 71);
    EXPECT_EQ(s->wallTaskState(), View::kToolHeld);
    r.game.rub(r.wallFinger(2), 1);
    EXPECT_EQ(s->wallTaskState(), View::kTaskFinished);
    EXPECT_TRUE(near(s->wallCleaner()->getPosition(), {475.05f, 38}));
    // Just past the 2.0 s at which the window's hint is shown; with the 0.5 s below it also passes
    // the window tool's arrival at 2.5 s.
    r.game.seconds(2.1);
    EXPECT_TRUE(s->windowHand()->isVisible());
    r.game.seconds(0.5);
    EXPECT_TRUE(near(s->windowCleaner()->getPosition(), {475.05f, 35 + 30}));
}

TEST(RoomCleaning, TheWindowRubSoundsOncePerContactUntilTheTickAndTheDustTakesEightyTwoMoves) {
    Room r;
    View* s = r.s;
    r.game.seconds(1.0);
    r.cleanFloor();
    r.sweepCobwebs();
    r.scrubWall();

    // Kept to show that picking the tool up does not move it: it follows the finger only from the
    // first move on.
    const eng::Vec2 rest = s->windowCleaner()->getPosition();
    r.game.down(centre(*s->windowCleaner()));
    EXPECT_EQ(s->windowTaskState(), View::kToolHeld);
    const unsigned rub = s->windowRubSound();
    // Held, it stops pulsing at twice its size.
    r.game.frames(20);
    EXPECT_NEAR(s->windowCleaner()->getScaleX(), 2, 1e-6);
    EXPECT_TRUE(near(s->windowCleaner()->getPosition(), rest));

    size_t m = r.game.mark();
    // Thirty moves in one contact resume the sound a single time, where the vacuum would be
    // resumed on each of them.
    r.game.rub(r.windowFinger(), 30);
    EXPECT_TRUE(s->windowRubOn());
    EXPECT_EQ(r.game.since(m, {"effect"}),
              (std::vector<std::string>{"effect resume " + std::to_string(rub)}));
    // Off the dust: the next contact sounds again. No pause is asked for here.
    m = r.game.mark();
    r.game.move({300, 300});
    EXPECT_FALSE(s->windowRubOn());
    r.game.rub(r.windowFinger(), 30);
    EXPECT_EQ(r.game.since(m, {"effect"}),
              (std::vector<std::string>{"effect resume " + std::to_string(rub)}));

    // The 1.68 s tick pauses it, counted from the pick-up.
    m = r.game.mark();
    // Since the pick-up 20 + 30 + 1 + 30 = 81 frames have run, so these 20 make 101. At 60 frames
    // a second frame 100 is at 1.667 s and frame 101 at 1.683 s, the first one past 1.68 s.
    r.game.frames(101 - 81);
    EXPECT_EQ(r.game.since(m, {"effect"}), (std::vector<std::string>{"effect pause " + std::to_string(rub)}));

    // 60 moves have already counted, so 21 more make 81 and leave 12. The sound stays paused, as
    // the contact was never broken.
    r.game.rub(r.windowFinger(), 81 - 60);
    EXPECT_EQ(s->windowDirt()->getOpacity(), 255 - 3 * 81);
    m = r.game.mark();
    r.game.rub(r.windowFinger(), 1);
    EXPECT_EQ(s->windowTaskState(), View::kTaskFinished);
    EXPECT_EQ(s->windowDirt()->getOpacity(), 0);
    EXPECT_FALSE(s->windowHand()->isVisible());
    const std::vector<std::string> end = withoutIds(r.game.since(m, {"effect"}));
    ASSERT_GE(end.size(), 3u);
    // The contact is still the same, so the last move brings no resume and the stop is its first
    // line.
    EXPECT_EQ(end[0], "effect stop-all");
    EXPECT_EQ(end[1], "effect pause " + std::to_string(rub));
    EXPECT_EQ(praiseLines(end), 1u);  // after the stop, so it is heard
    EXPECT_TRUE(near(s->lastBurst()->getPosition(), {995.21f, 513.79f}));
    // The pause tick has to end with the task.
    EXPECT_FALSE(s->isScheduled("Sound_play"));

    r.game.seconds(1.3);
    EXPECT_EQ(s->windowTaskState(), View::kHintsHandedOn);
    r.game.frames();
    EXPECT_TRUE(s->frameHands()[1]->isVisible());
}

TEST(RoomCleaning, EveryPieceOfDirtGivesOneBurstAndOnePraiseLine) {
    Room r;
    View* s = r.s;
    r.game.seconds(1.0);
    const size_t m = r.game.mark();
    r.cleanFloor();
    r.sweepCobwebs();
    r.scrubWall();
    r.wipeWindow();
    // Two patches, three cobwebs, two stains and the window make eight, and each must be praised
    // exactly once.
    EXPECT_EQ(praiseLines(r.game.since(m)), 8u);
    for (const eng::Sprite* d : {s->dust()[1], s->dust()[2], s->webs()[1], s->webs()[2], s->webs()[3],
                                 s->cracks()[1], s->cracks()[2], s->windowDirt()}) {
        EXPECT_EQ(d->getOpacity(), 0);
        // The mark left by the burst method. A piece still at 0 would draw a later burst to its
        // place.
        EXPECT_EQ(d->getRotation(), 1);
    }
    size_t bursts = 0;
    for (const auto& c : s->children())
        if (c->imageName() == "puzzleExplosion.plist") ++bursts;
    // The bursts stay on as children of the layer, so they can be counted at the end.
    EXPECT_EQ(bursts, 8u);
}

// --- the frames and the end ---------------------------------------------------------------------------

TEST(RoomCleaning, FramesStraightenOnlyInTheOrderOneFourThreeThenTheNextButtonAndStars) {
    Room r;
    View* s = r.s;
    // Before the window is done, frames do not answer.
    r.game.tap(r.frameSpot(1));
    // The window's task has not handed on its hints yet, so Frame_Task is not even called.
    EXPECT_EQ(s->frames()[1]->getRotation(), -20);

    r.game.seconds(1.0);
    r.cleanFloor();
    r.sweepCobwebs();
    r.scrubWall();
    r.wipeWindow();

    // Out of order: nothing.
    size_t m = r.game.mark();
    // Frame 4 needs frame 1 straight and frame 3 needs frame 4 straight, so neither may turn or
    // make a sound.
    r.game.tap(r.frameSpot(4));
    r.game.tap(r.frameSpot(3));
    EXPECT_TRUE(r.game.since(m, {"effect"}).empty());
    EXPECT_EQ(s->frames()[4]->getRotation(), -20);
    EXPECT_EQ(s->frames()[3]->getRotation(), 20);

    r.game.tap(r.frameSpot(1));
    EXPECT_EQ(s->frames()[1]->getRotation(), 0);
    EXPECT_FALSE(s->frameHands()[1]->isVisible());
    EXPECT_TRUE(s->frameHands()[2]->isVisible());
    // An already straight frame, and one straightening a touch.
    m = r.game.mark();
    r.game.tap(r.frameSpot(1));
    // Frame 1 is straight by now, but frame 3 still waits for frame 4.
    r.game.tap(r.frameSpot(3));
    EXPECT_TRUE(r.game.since(m, {"effect"}).empty());

    r.game.tap(r.frameSpot(4));
    EXPECT_EQ(s->frames()[4]->getRotation(), 0);
    EXPECT_TRUE(s->frameHands()[3]->isVisible());

    m = r.game.mark();
    // Touching down is enough: the frame turns and the button arrives before the finger is lifted.
    r.game.down(r.frameSpot(3));
    EXPECT_EQ(s->frames()[3]->getRotation(), 0);
    EXPECT_TRUE(near(s->next()->getPosition(), {977.24f, 44.56f}));
    r.game.up(r.frameSpot(3));
    EXPECT_FALSE(s->frameHands()[3]->isVisible());
    // The delay of the closing step, which plays the last praise and adds the stars.
    r.game.seconds(0.2);
    EXPECT_EQ(withoutIds(r.game.since(m, {"effect play"})),
              (std::vector<std::string>{"effect play Sound4atframe0.mp3 once",
                                        "effect play great_job_02.mp3 once"}));
    ASSERT_NE(s->finalStars(), nullptr);
    EXPECT_TRUE(near(s->finalStars()->getPosition(), {512, 384}));
    // The layer's own actions (the banner check) have ended.
    EXPECT_EQ(s->numberOfRunningActions(), 0u);

    m = r.game.mark();
    // This replaces the screen, so the checks after it ask the game and no longer the view.
    r.game.tap(centre(*s->next()));
    EXPECT_EQ(r.game.screenName(), "Room_Decoration_View");
    EXPECT_EQ(withoutIds(r.game.since(m, {"effect play button", "scene"})),
              (std::vector<std::string>{"effect play button_press.mp3 once", "scene Room_Decoration_View"}));
}

}  // namespace

// --- seeded odd moves between the steps ---------------------------------------------------------

namespace {

// Plays the whole level for one seed with odd moves mixed in between the steps. Whatever those do,
// the normal steps must still bring the level to its end.
void playRoom(uint32_t seed) {
    Room r;
    View* s = r.s;
    gametest::Level_Surface level;
    level.layer = s;
    level.draggables = [s] {
        return std::vector<eng::Node*>{s->floorCleaner(), s->broom(), s->wallCleaner(), s->windowCleaner()};
    };
    // The home button would open the popup and the next button would leave the screen; either
    // would keep the remaining steps from being played.
    level.keepOff = [s] { return std::vector<eng::Node*>{s->homeButton(), s->next()}; };
    // Each step relies on the one before it, as its tool comes up only when the previous task has
    // ended.
    const std::vector<std::function<void()>> steps = {
        [&] { r.game.seconds(1.5); },  // the floor tool up
        [&] { r.cleanFloor(); },
        [&] { r.sweepCobwebs(); },
        [&] { r.scrubWall(); },
        [&] { r.wipeWindow(); },
        [&] {
            r.straightenFrames();
            r.game.seconds(0.3);
        },
    };
    // The level counts as finished when the stars exist and the next button is on the screen: it
    // waits at x 1977.24 and ends at 977.24, left of the screen's width of 1024.
    gametest::playWithOddMoves(seed, r.game.game(), level, steps, [s] {
        return s->finalStars() != nullptr && s->next()->getPositionX() < 1024;
    });
}

LEVEL_PROPERTY_TEST(RoomCleaningProperty, playRoom);

}  // namespace

namespace {

// A stroke that ends on the dust leaves no stale "rubbing" behind: the next stroke is heard.
TEST(RoomCleaning, TheWindowStrokeAfterADropOnTheDustIsHeard) {
    Room r;
    View* s = r.s;
    r.game.seconds(1.5);
    r.cleanFloor();
    r.sweepCobwebs();
    r.scrubWall();
    r.pickUp(*s->windowCleaner());
    // Five moves leave the dust at 240, so plenty remains for the second stroke.
    r.game.rub(r.windowFinger(), 5);
    EXPECT_TRUE(s->windowRubOn());
    // Lifted while still on the dust. If the drop did not clear the rubbing flag, the next stroke
    // would take itself for the same contact and not resume the sound.
    r.game.up(r.windowFinger());
    // Longer than the 0.3 s glide, so the tool is at rest when it is picked up again.
    r.game.seconds(0.5);
    const size_t m = r.game.mark();
    r.pickUp(*s->windowCleaner());
    r.game.rub(r.windowFinger(), 3);
    EXPECT_EQ(r.game.since(m, {"effect resume"}).size(), 1u);
}

// One tool to be dropped, caught on its way back and dropped again. The tool is given as a
// function because no view exists yet when the table is filled.
struct Room_Carry_Case {
    const char* name;
    int reach;  // tasks finished before
    std::function<eng::Node*(View&)> object;
    Vec2 home;  // layer points at the 1024 x 768 frame
};

// The number is how many tasks must be done before the tool is up: none for the floor tool, three
// for the window tool.
const Room_Carry_Case kRoomCarry[] = {
    {"floorTool", 0, [](View& s) { return s.floorCleaner(); }, {475.06f, 176.34f}},
    {"cobwebTool", 1, [](View& s) { return s.broom(); }, {484.05f, 21.60f}},
    {"wallTool", 2, [](View& s) { return s.wallCleaner(); }, {475.05f, 38}},
    {"windowTool", 3, [](View& s) { return s.windowCleaner(); }, {475.05f, 65}},
};

class RoomCarry : public ::testing::TestWithParam<std::tuple<Room_Carry_Case, int>> {};

TEST_P(RoomCarry, DroppedGrabbedOnItsWayBackAndDroppedAgainItRestsAtHome) {
    const auto& [c, gap] = GetParam();
    if (gametest::kUnderSanitizers && gap != 1) GTEST_SKIP() << "one gap only, under the sanitizers";
    Room r;
    r.game.seconds(1.5);
    // The conditions build on each other: a reach of 2 plays the floor and then the cobwebs.
    if (c.reach >= 1) r.cleanFloor();
    if (c.reach >= 2) r.sweepCobwebs();
    if (c.reach >= 3) r.scrubWall();
    eng::Node* object = c.object(*r.s);
    gametest::expectRestsAtHomeAfterTheRace(r.game.game(), object, gap, c.home);
}

// Four tools with three gaps each give twelve cases, so the catch comes at different moments of
// the glide home.
INSTANTIATE_TEST_SUITE_P(Objects, RoomCarry,
                         ::testing::Combine(::testing::ValuesIn(kRoomCarry), ::testing::Values(1, 2, 10)),
                         gametest::Carry_Case_Name());

}  // namespace
