// The decoration screen played by touch over the generated pack: its layout and entrance, each
// category cycling through its designs with the flight of the new design, the burst and the busy
// time, praise on every third change, the curtain's pause, the next button once every item has
// changed, and the home button and back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/level_property_test_support.h"
#include "engine/engine.h"
#include "screens/livingroom/living_room_test_support.h"
#include "screens/livingroom/room_decoration_view.h"
#include "screens/scene_flow.h"

namespace {

using eng::Vec2;
using gametest::near;
using gametest::withoutIds;
using roomtest::Room_Game;
using View = Room_Decoration_View;

// Plays the decoration screen through simulated touches and the back key, and checks its pictures,
// positions, timing and sounds. Decoration opens the screen, waits until the entrance is over and
// keeps the view pointer that the checks read. The layout and entrance tests open the screen
// themselves, because they look at moments Decoration has already waited past. Sounds and scene
// changes are checked by marking the trace, acting, and comparing the lines added since the mark.
// Once a tap has led to another screen, the tests read only the game's own records and no longer
// the view.
Vec2 centre(const eng::Node& n) {
    return Room_Game::centreOf(n);
}

// Heights of the six category buttons, at the category number less one: the sofa, category 6, is
// at kButtonY[5], which is 69. The buttons slide sideways only, so these hold before and after the
// entrance.
constexpr float kButtonY[6] = {594.65f, 489, 384, 279, 174, 69};

// The last buttons arrive 2.3 s after the start, so the 2.4 s wait leaves them all at rest and
// tappable. The whooshes have ended by then too, which keeps them out of the sounds that later
// tests count.
struct Decoration {
    Decoration() {
        game.open(&roomDecorationScene);
        s = game.screen<View>();
        game.seconds(2.4);  // every button has slid in
    }
    // One change of category k, and the half second it runs.
    void change(int32_t k) {
        // The tap starts the change at once; the half second lets both closing timers run, so the
        // screen is idle again and a following call is not ignored.
        game.tap(centre(*s->button(k)));
        game.seconds(0.5);
    }

    Room_Game game;
    View* s = nullptr;
};

// Checks the screen as it is built, before the entrance has moved anything: the buttons are still
// at x -200 and no category has a choice yet.
TEST(RoomDecoration, LaysOutTheRoomItemsAndOverlaysInDrawingOrder) {
    Room_Game game;
    View* s = game.build<View>(&roomDecorationScene);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->getScaleY(), 1 - 48.0f / 768);

    // Every object of z-order 0, in the order it is drawn.
    std::vector<std::string> zeroes;
    // Overlays with a higher z-order drop out of this list. Only the wall's and the floor's
    // remain, each directly after its own item, so their new design grows behind the furniture and
    // not over it.
    for (const auto& c : s->children())
        if (c->getLocalZOrder() == 0) zeroes.emplace_back(c->imageName());
    const std::vector<std::string> expected = {
        "wall_06.png",     "wall_01.png",           "Cd.png",       "floor_04.png",
        "floor_01.png",    "living_room_bg_01.png", "cd_02.png",    "tree.png",
        "kabat.png",       "sofa_01.png",           "window.png",   "curtine_03.png",
        "Door.png",        "carpet_04.png",         "fream_03.png", "level_button.png",
        "next_button.png", "puzzleExplosion.plist"};
    EXPECT_EQ(zeroes, expected);

    struct Row {
        int32_t k;
        const char* item;
        Vec2 itemAt;
        const char* overlay;
        Vec2 overlayAt;
        int overlayZ;
        float overlayScale;
    };
    // The carpet's overlay waits where the curtain hangs. That never shows: its scale is 0, and a
    // change moves it to the button before it grows.
    const Row rows[] = {
        {View::kCarpet, "carpet_04.png", {506.01f, 66.52f}, "carpet_01.png", {972.24f, 454.88f}, 15, 0},
        {View::kCurtain, "curtine_03.png", {972.24f, 454.88f}, "curtine_03.png", {972.24f, 454.88f}, 11, 0},
        {View::kFloor, "floor_04.png", {508.01f, 81.50f}, "floor_01.png", {508.01f, 81.50f}, 0, 0},
        {View::kFrame, "fream_03.png", {515.00f, 459.88f}, "fream_03.png", {515.00f, 459.88f}, 10, 0},
        {View::kWall, "wall_06.png", {513.00f, 418.94f}, "wall_01.png", {513.00f, 418.94f}, 0, 0},
        // Over everything of z-order 0 from the start.
        {View::kSofa, "sofa_01.png", {438.12f, 225.26f}, "sofa_01.png", {438.12f, 225.26f}, 10, 1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(s->item(row.k)->imageName(), row.item);
        EXPECT_TRUE(near(s->item(row.k)->getPosition(), row.itemAt)) << row.item;
        EXPECT_EQ(s->item(row.k)->getScaleX(), 1.0f) << row.item;
        EXPECT_EQ(s->overlay(row.k)->imageName(), row.overlay);
        EXPECT_TRUE(near(s->overlay(row.k)->getPosition(), row.overlayAt)) << row.overlay;
        EXPECT_EQ(s->overlay(row.k)->getLocalZOrder(), row.overlayZ) << row.overlay;
        EXPECT_EQ(s->overlay(row.k)->getScaleX(), row.overlayScale) << row.overlay;
        EXPECT_EQ(s->button(row.k)->imageName(), "Button_" + std::to_string(row.k) + ".png");
        EXPECT_TRUE(near(s->button(row.k)->getPosition(), {-200, kButtonY[row.k - 1]}));
        EXPECT_NEAR(s->button(row.k)->getScaleX(), 0.9f, 1e-6);
        EXPECT_EQ(s->button(row.k)->getLocalZOrder(), 10);
        // Choice 0 means never changed, although a picture is already shown; the first change goes
        // to design 1.
        EXPECT_EQ(s->choice(row.k), 0);
    }
    EXPECT_TRUE(near(s->homeButton()->getPosition(), {977.24f, 44.56f}));
    // The waiting place is 1000 to the right of the home button: 977.24 + 1000 = 1977.24, beyond
    // the canvas.
    EXPECT_TRUE(near(s->next()->getPosition(), {1977.24f, 44.56f}));
    EXPECT_FALSE(s->burst()->isVisible());
    EXPECT_EQ(s->offer()->getLocalZOrder(), 1000);
    EXPECT_TRUE(near(s->offer()->getPosition(), {2000, 2000}));
    game.frames();
}

// Follows the entrance frame by frame. Each button must still be away from its place one frame
// before its arrival time and exactly on it one frame later.
TEST(RoomDecoration, ButtonsSlideInWhooshingAndTheVoiceInvitesToDecorate) {
    Room_Game game;
    const size_t m = game.mark();
    game.open(&roomDecorationScene);
    View* s = game.screen<View>();
    // The voice comes before the scene line because the screen plays it while building its layout,
    // before the scene is entered.
    EXPECT_EQ(withoutIds(game.since(m, {"effect play", "scene"})),
              (std::vector<std::string>{"effect play Let_s_start_to_room_decoration.mp3 once",
                                        "scene Room_Decoration_View"}));
    // Each button arrives 0.3 s plus its own time after the start: 1.2, 1.4 ... 2.0, 2.0 s.
    const double arrives[6] = {1.5, 1.7, 1.9, 2.1, 2.3, 2.3};
    // Time since the start, with the opening counted as one frame. For button 1 the wait is 1.5 s
    // less two frames, which ends one frame short of 1.5 s; the single frame run after the first
    // checks lands on it.
    double now = 1.0 / 60;
    for (int32_t k = 1; k <= 5; ++k) {
        game.seconds(arrives[k - 1] - now - 1.0 / 60);
        // Measures distance and not side, since the back easing swings past the target before
        // settling on it.
        EXPECT_GT(std::fabs(s->button(k)->getPositionX() - 62.74f), 1e-3f) << k;
        // Button 6 arrives together with button 5, so it must still be moving in every round, the
        // fifth included.
        EXPECT_GT(std::fabs(s->button(6)->getPositionX() - 62.74f), 1e-3f) << k;
        game.frames();
        now = arrives[k - 1];
        EXPECT_TRUE(near(s->button(k)->getPosition(), {62.74f, kButtonY[k - 1]})) << k;
    }
    EXPECT_TRUE(near(s->button(6)->getPosition(), {62.74f, kButtonY[5]}));
    // Six whooshes, 0.15 s apart from 1.0 s.
    const std::vector<std::string> lines = game.game().test().trace().lines;
    std::vector<std::string> whooshes;
    // A trace line begins with its time, so the text up to the first space is enough to compare
    // the whooshes with one another.
    for (const std::string& l : lines)
        if (l.find("effect play woosh.mp3") != std::string::npos)
            whooshes.push_back(l.substr(0, l.find(' ')));
    const double start = std::stod(whooshes.front());
    ASSERT_EQ(whooshes.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(std::stod(whooshes[i]) - start, 0.15 * static_cast<double>(i), 1e-3);
}

struct Cycle_Case {
    int32_t k;
    const char* name;
    const char* format;
    int designs;
};

class Decoration_Cycling : public ::testing::TestWithParam<Cycle_Case> {};

// Runs one change more than there are designs, so the last one must wrap round to the first
// design. The locks on curtain, frame and sofa do not hold up a change, so these categories cycle
// like the others.
TEST_P(Decoration_Cycling, EachChangeShowsTheNextDesignStartingFromTheFirst) {
    const Cycle_Case c = GetParam();
    Decoration d;
    for (int change = 1; change <= c.designs + 1; ++change) {
        d.change(c.k);
        // The expected design counts from 1. With the wall's six designs, change 6 gives 5 % 6 + 1
        // = 6 and change 7 gives 6 % 6 + 1 = 1.
        const int design = (change - 1) % c.designs + 1;
        char image[32];
        std::snprintf(image, sizeof image, c.format, design);
        EXPECT_EQ(d.s->choice(c.k), design);
        EXPECT_EQ(d.s->item(c.k)->imageName(), image) << change;
        // The item keeps its place and size whatever its picture.
        EXPECT_NEAR(d.s->item(c.k)->getScaleX(), 1, 1e-6);
    }
    EXPECT_EQ(d.s->changes(), c.designs + 1);
    for (int32_t other = 1; other <= 6; ++other) {
        if (other != c.k) {
            EXPECT_EQ(d.s->choice(other), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RoomDecoration, Decoration_Cycling,
                         ::testing::Values(Cycle_Case{View::kCarpet, "carpet", "carpet_0%d.png", 5},
                                           Cycle_Case{View::kCurtain, "curtain", "curtine_0%d.png", 5},
                                           Cycle_Case{View::kFloor, "floor", "floor_0%d.png", 5},
                                           Cycle_Case{View::kFrame, "frame", "fream_0%d.png", 5},
                                           Cycle_Case{View::kWall, "wall", "wall_0%d.png", 6},
                                           Cycle_Case{View::kSofa, "sofa", "sofa_0%d.png", 5}),
                         [](const auto& info) { return info.param.name; });

// One category's flight and the place of its burst. Floor and wall grow in place; the other four
// fly from their button to the item.
struct Flight_Case {
    int32_t k;
    const char* name;
    bool fromButton;  // else it grows where the overlay stands
    Vec2 burstAt;
};

class Decoration_Flight : public ::testing::TestWithParam<Flight_Case> {};

// Steps through one change: the press, a moment in the middle, the end of the half second, and the
// overlay's vanishing just after.
TEST_P(Decoration_Flight, TheNewDesignComesToTheItemThenTheItemTakesItAndSparkles) {
    const Flight_Case c = GetParam();
    Decoration d;
    View* s = d.s;
    eng::Sprite* overlay = s->overlay(c.k);
    // These are read before the press, because the press itself moves a flying overlay to the
    // button.
    const Vec2 itemAt = s->item(c.k)->getPosition();
    const Vec2 overlayAt = overlay->getPosition();
    const Vec2 buttonAt = s->button(c.k)->getPosition();
    const std::string itemImage(s->item(c.k)->imageName());

    d.game.down(centre(*s->button(c.k)));
    EXPECT_EQ(s->busy(), View::kSwapping);
    EXPECT_EQ(s->category(), c.k);
    EXPECT_TRUE(near(s->flightStart(), c.fromButton ? buttonAt : overlayAt));
    EXPECT_TRUE(near(overlay->getPosition(), c.fromButton ? buttonAt : overlayAt, 1));
    const std::string first(overlay->imageName());
    // On a fresh screen the first change must bring design 1, whatever picture the overlay was
    // built with.
    EXPECT_NE(first.find("_01.png"), std::string::npos) << first;
    d.game.up(centre(*s->button(c.k)));

    // Halfway there and growing; the item still shows its old picture.
    d.game.frames(13);
    EXPECT_GT(overlay->getScaleX(), 0.2f);
    EXPECT_EQ(s->item(c.k)->imageName(), itemImage);
    // Other buttons are not listened to while the change runs.
    d.game.tap(centre(*s->button(c.k == 1 ? 2 : 1)));
    EXPECT_EQ(s->changes(), 1);

    d.game.frames(14);  // 0.5 s: arrived, swapped, sparkling
    EXPECT_TRUE(near(overlay->getPosition(), c.fromButton ? itemAt : overlayAt, 1e-2f));
    EXPECT_EQ(s->busy(), View::kIdle);
    // The item takes the picture the overlay shows, so nothing seems to change when the overlay
    // goes.
    EXPECT_EQ(s->item(c.k)->imageName(), overlay->imageName());
    EXPECT_TRUE(s->burst()->isVisible());
    EXPECT_TRUE(near(s->burst()->getPosition(), c.burstAt));
    // The overlay shrinks to nothing within 0.01 s after the half second, so two more frames are
    // enough to see it gone.
    d.game.frames(2);
    EXPECT_EQ(overlay->getScaleX(), 0);
}

INSTANTIATE_TEST_SUITE_P(RoomDecoration, Decoration_Flight,
                         ::testing::Values(Flight_Case{View::kCarpet, "carpet", true, {493.03f, 58.54f}},
                                           Flight_Case{View::kCurtain, "curtain", true, {971.25f, 497.81f}},
                                           Flight_Case{View::kFloor, "floor", false, {488.04f, 101.47f}},
                                           Flight_Case{View::kFrame, "frame", true, {563.92f, 521.77f}},
                                           Flight_Case{View::kWall, "wall", false, {268.40f, 613.62f}},
                                           Flight_Case{View::kSofa, "sofa", true, {436.13f, 216.28f}}),
                         [](const auto& info) { return info.param.name; });

// Praise depends on the total number of changes and not on one category: the test alternates
// carpet and floor, and changes 3 and 6 must still be the praised ones.
TEST(RoomDecoration, EveryThirdChangeIsPraisedWithStars) {
    Decoration d;
    std::vector<std::string> sounds;
    for (int change = 1; change <= 7; ++change) {
        const size_t m = d.game.mark();
        d.change(change % 2 ? View::kCarpet : View::kFloor);
        std::vector<std::string> played = withoutIds(d.game.since(m, {"effect play"}));
        // Exactly one sound for each change: a praise line takes the place of the usual change
        // sound and is not added to it.
        ASSERT_EQ(played.size(), 1u) << change;
        const bool praise = played[0] != "effect play Change_Sound.mp3 once";
        EXPECT_EQ(praise, change % 3 == 0) << change << ": " << played[0];
    }
    ASSERT_NE(d.s->stars(), nullptr);
    EXPECT_TRUE(near(d.s->stars()->getPosition(), {512, 384}));
    EXPECT_FLOAT_EQ(d.s->stars()->getDuration(), 0.3f);
}

// A curtain change pauses the screen's listeners until its picture is swapped. Until then the home
// button and the back key must do nothing; afterwards the same tap opens the popup.
TEST(RoomDecoration, ACurtainChangeDeafensTheScreenForHalfASecond) {
    Decoration d;
    View* s = d.s;
    d.game.tap(centre(*s->button(View::kCurtain)));
    // Marked after the curtain's tap, so that the change's own sound is not taken for an answer to
    // the next two inputs.
    const size_t m = d.game.mark();
    d.game.tap(centre(*s->homeButton()));
    d.game.backKey();
    EXPECT_TRUE(d.game.since(m, {"effect", "loop"}).empty());
    EXPECT_EQ(open_check, 0);

    d.game.seconds(0.5);
    d.game.tap(centre(*s->homeButton()));
    EXPECT_EQ(open_check, 1);
}

// The next button asks for every category, not for a number of changes. Six changes of the wall
// leave five categories at 0, and four more still leave the sofa.
TEST(RoomDecoration, OneChangeOfEachCategoryBringsTheNextButtonSixOfOneDoNot) {
    Decoration d;
    View* s = d.s;
    for (int i = 0; i < 6; ++i) d.change(View::kWall);
    // Longer than the 0.1 s between two checks of the choices, so a button that wrongly came would
    // be seen.
    d.game.seconds(0.2);
    EXPECT_TRUE(near(s->next()->getPosition(), {1977.24f, 44.56f}));

    for (int32_t k = 1; k <= 5; ++k)
        if (k != View::kWall) d.change(k);
    d.game.seconds(0.2);
    EXPECT_TRUE(near(s->next()->getPosition(), {1977.24f, 44.56f}));
    d.game.tap(centre(*s->button(View::kSofa)));
    d.game.seconds(0.1);
    // A choice counts from the press, so the button comes at 977.24 - 90 = 887.24 while the sofa
    // is still in flight.
    EXPECT_TRUE(near(s->next()->getPosition(), {887.24f, 44.56f}));
    d.game.seconds(0.5);

    const size_t m = d.game.mark();
    d.game.tap(centre(*s->next()));
    EXPECT_EQ(d.game.screenName(), "LoadingScreen_Morvel");
    EXPECT_EQ(withoutIds(d.game.since(m, {"effect play button", "scene"})),
              (std::vector<std::string>{"effect play button_press.mp3 once", "scene LoadingScreen_Morvel"}));
}

struct Opening_Case {
    const char* name;
    bool home;
};

class Decoration_Opening : public ::testing::TestWithParam<Opening_Case> {};

// Both ways in must pause effects, music and loop and open one popup; only the home button adds
// its press sound, before the pauses.
TEST_P(Decoration_Opening, HomeButtonOrBackKeyOpensTheLeaveLevelPopupOverTheRoom) {
    const Opening_Case c = GetParam();
    Decoration d;
    const size_t m = d.game.mark();
    if (c.home)
        d.game.tap(centre(*d.s->homeButton()));
    else
        d.game.backKey();
    std::vector<std::string> expected = {"effect pause-all", "music pause", "loop pause"};
    if (c.home) expected.insert(expected.begin(), "effect play button_press.mp3 once");
    EXPECT_EQ(withoutIds(d.game.since(m, {"effect", "music", "loop"})), expected);
    ASSERT_EQ(d.game.popups().size(), 1u);
    EXPECT_EQ(open_check, 1);

    // The catcher keeps the category buttons from the finger, and nothing beyond the canvas gets
    // through either: the parked next button would start the next screen with the loop paused.
    d.game.tap(centre(*d.s->button(View::kCarpet)));
    EXPECT_EQ(d.s->changes(), 0);
    d.game.tap(centre(*d.s->next()));
    d.game.frames();
    EXPECT_EQ(d.game.screenName(), "Room_Decoration_View");
    EXPECT_TRUE(d.game.engine().isPaused());
    // YES leaves to the level select.
    d.game.tapCanvas(Room_Game::canvasCentreOf(*d.game.popups()[0]->yes()));
    d.game.frames();
    EXPECT_EQ(d.game.screenName(), "Level_Screen");
}

INSTANTIATE_TEST_SUITE_P(RoomDecoration, Decoration_Opening,
                         ::testing::Values(Opening_Case{"home", true}, Opening_Case{"back", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

// --- seeded odd moves between the steps ---------------------------------------------------------

namespace {

// Plays the whole screen with odd moves, drawn from the seed, mixed between the steps. Whatever
// they do, one change of each category must still bring the next button in.
void playDecoration(uint32_t seed) {
    Decoration d;
    View* s = d.s;
    gametest::Level_Surface level;
    level.layer = s;
    // Nothing is carried here; a stray touch must miss what leaves and the badges' offer.
    level.keepOff = [s] {
        // A stray touch on the home button or the next button would leave the room, and one on a
        // badge would bring the offer in.
        std::vector<eng::Node*> off{s->homeButton(), s->next()};
        for (int32_t k = 1; k <= 6; ++k) off.push_back(s->badge(k));
        return off;
    };
    std::vector<std::function<void()>> steps;
    for (int32_t k = 1; k <= 6; ++k) steps.push_back([&d, k] { d.change(k); });
    // Gives the 0.1 s check time to notice the last category before the end is judged.
    steps.push_back([&] { d.game.seconds(0.2); });
    // The run has succeeded once the next button stands inside the 1024 wide canvas, at 887.24
    // instead of 1977.24.
    gametest::playWithOddMoves(seed, d.game.game(), level, steps,
                               [s] { return s->next()->getPositionX() < 1024; });
}

LEVEL_PROPERTY_TEST(RoomDecorationProperty, playDecoration);

}  // namespace
