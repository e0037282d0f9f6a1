// The home screen over the generated pack: its layout, the demonstration's timeline, the dust
// puffs, the play button's arrival and what touches and keys do on the way.
#include "screens/front/home_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_test_support.h"
#include "engine/engine.h"

namespace {

using gametest::Game;

// The game over the pack with the home screen built at time 0, as the loading screen leaves it.
class Home {
public:
    // Checks the scripted scene on a simulated 1024 x 768 canvas, where the design factors are 1
    // and design numbers can be compared as they stand. Home puts the screen in at time 0 and
    // steps it to chosen moments; the tests then read the sprites or compare trace lines. Its mark
    // is taken after homeScene has built the layer, so tests of the calls made during building
    // read the trace from 0 instead. The clock runs forward, so a case that needs an earlier time
    // builds a new Home.
    explicit Home(const simhost::HostConfig& host = {}) : game({1024, 768}, host, false) {
        gametest::usePack(game);
        EXPECT_TRUE(game.app().launchFinished());
        game.engine().replaceScene(homeScene());
        mark = game.traceSize();
        game.frames();
        screen = game.screen<HelloWorld>();
    }
    // The argument is a moment on the engine's clock: at 0.5 s, until(1.0) runs half a second.
    void until(double t) { game.seconds(t - game.engine().time()); }

    Game game;
    size_t mark = 0;  // where the home screen's own trace begins
    HelloWorld* screen = nullptr;
};

// The tolerance of 0.01 takes up float error from the scaling and the actions, and what names the
// sprite in a failure.
void expectAt(const eng::Node* n, eng::Vec2 at, const char* what) {
    EXPECT_NEAR(n->getPositionX(), at.x, 1e-2) << what;
    EXPECT_NEAR(n->getPositionY(), at.y, 1e-2) << what;
}

TEST(HomeScreen, LaysOutTheTableWithTheTitleInFrontAndItsLetteringBehindIt) {
    Home home;
    HelloWorld* s = home.screen;
    ASSERT_NE(s, nullptr);
    struct Row {
        eng::Sprite* sprite;
        eng::Vec2 at;
        int z;
        float scale, rotation;
    };
    // Positions of the dust and the lettering are in the title's own coordinates, the others in
    // the layer's.
    const Row rows[] = {
        {s->background(), {512, 384}, 0, 1, 0},
        {s->iconFrame(), {90, 657.616f}, 50, 1, 0},
        {s->moreButton(), {70, 67}, 0, 0.7f, 0},
        {s->character(), {1200, 317.11f}, 0, 1, 0},
        {s->closedEyes(), {1200, 317.11f}, 0, 1, 0},
        {s->playButton(), {-609, 316.11f}, 0, 1, 0},
        {s->title(), {518, 540}, 2, 1, 0},
        {s->titleDust(), {328.30f, 176.34f}, 0, 1, 0},
        {s->titleLettering(), {467.08f, 216.28f}, -1, 1, 0},
        {s->water(), {480.05f, 527.76f}, 3, 1, 0},
        {s->sprayBottle(), {474.06f, -100}, 3, 1, 20},
        {s->brush(), {474.06f, -106.46f}, 5, 1, 20},
    };
    // One frame in, only the character's move and the pulses have taken a step.
    for (const Row& r : rows) {
        ASSERT_NE(r.sprite, nullptr);
        // The character is already under way after one frame, so its x is no longer 1200. The eyes
        // wait out their first second and can still be checked.
        if (r.sprite != s->character()) expectAt(r.sprite, r.at, r.sprite->texture().c_str());
        EXPECT_EQ(r.sprite->getLocalZOrder(), r.z) << r.sprite->texture();
        EXPECT_EQ(r.sprite->getRotation(), r.rotation) << r.sprite->texture();
        // These two are pulsing, so their scale has left its starting value; it is checked by time
        // further down.
        if (r.sprite != s->moreButton() && r.sprite != s->iconFrame()) {
            EXPECT_EQ(r.sprite->getScaleX(), r.scale) << r.sprite->texture();
        }
    }
    EXPECT_EQ(s->titleDust()->parent(), s->title());
    EXPECT_EQ(s->titleLettering()->parent(), s->title());
    EXPECT_EQ(s->water()->getOpacity(), 0);
    EXPECT_FALSE(s->closedEyes()->isVisible());
    EXPECT_EQ(s->demoPhase(), 0);

    // Back to front: the lettering before the title's picture, the dust over it, then the
    // water, the bottle and the brush.
    const std::vector<eng::Node*> drawn = eng::Engine::drawingOrder(*s, false);
    // A lower result is drawn further back. A node missing from the list gets the list's size, as
    // if drawn last.
    auto pos = [&](const eng::Node* n) { return std::find(drawn.begin(), drawn.end(), n) - drawn.begin(); };
    // The play button at 0 comes before the whole title branch at 2; the lettering's -1 counts
    // just within that branch.
    EXPECT_LT(pos(s->playButton()), pos(s->titleLettering()));
    EXPECT_LT(pos(s->titleLettering()), pos(s->title()));
    EXPECT_LT(pos(s->title()), pos(s->titleDust()));
    EXPECT_LT(pos(s->titleDust()), pos(s->water()));
    EXPECT_LT(pos(s->water()), pos(s->sprayBottle()));
    EXPECT_LT(pos(s->sprayBottle()), pos(s->brush()));
    EXPECT_LT(pos(s->brush()), pos(s->iconFrame()));

    // The more button pulses up from its 0.7 to 0.9 and 1.0, the icon frame to 1.1 and back.
    EXPECT_NEAR(s->moreButton()->getScaleX(), 0.7f + 0.2f / 30, 1e-4);
    home.until(0.5);
    EXPECT_NEAR(s->moreButton()->getScaleX(), 0.9f, 1e-4);
    EXPECT_NEAR(s->iconFrame()->getScaleY(), 1.1f, 1e-4);
    home.until(1.0);
    EXPECT_NEAR(s->moreButton()->getScaleY(), 1.0f, 1e-4);
    EXPECT_NEAR(s->iconFrame()->getScaleX(), 1.0f, 1e-4);

    // Greeted with the voice; the icon asked for 10 points above its frame.
    EXPECT_EQ(home.game.traceFrom(0, {"host", "effect play"}),
              (std::vector<std::string>{"host isIconLoaded ()Ljava/lang/String;",
                                        "host showIconAd (IIII)V 40 50 100 100",
                                        "effect play Home_Cleaning.mp3 id=1 once"}));
}

TEST(HomeScreen, WithoutAnIconAdTheFrameStaysHiddenAndTheHostRemovesAnyIcon) {
    simhost::HostConfig c;
    c.iconAd = false;
    Home home(c);
    // The list must hold this one line: a box of size 0 at y 768, the bottom of the screen counted
    // from the top, and no real icon.
    EXPECT_EQ(home.game.traceFrom(0, {"host showIconAd"}),
              (std::vector<std::string>{"host showIconAd (IIII)V 0 768 0 0"}));
    // The frame's pulse was started before the frame was hidden, so later moments are sampled to
    // see that it stays hidden.
    for (double t : {1.0, 5.0, 10.0}) {
        home.until(t);
        EXPECT_FALSE(home.screen->iconFrame()->isVisibleInTree()) << t;
    }
}

TEST(HomeScreen, TheDemonstrationsSoundsAndStepsKeepTheirTimes) {
    Home home;
    // Well past the last scheduled sound at 9.2 s, so a stray extra one would show up in the list.
    home.until(12);
    // The times follow from the timers: the spray step at 2.0 asks for a woosh 1.7 s later and for
    // brush sounds after 2.2 s and then 1.65 s apart, and the step at 8.2 asks for the last woosh
    // 1.0 s later.
    const std::vector<std::string> expected = {
        "0.000 effect play Home_Cleaning.mp3 id=1 once", "1.500 effect play woosh.mp3 id=2 once",
        "2.000 effect play spray.mp3 id=3 once",         "3.700 effect play woosh.mp3 id=4 once",
        "4.200 effect play nail_brush.mp3 id=5 once",    "5.850 effect play nail_brush.mp3 id=6 once",
        "7.500 effect play nail_brush.mp3 id=7 once",    "8.200 effect stop-all",
        "9.200 effect play woosh.mp3 id=8 once",
    };
    std::vector<std::string> effects;
    // Lines about volume are dropped, leaving the plays and the stop with their times.
    for (const std::string& l : home.game.test().trace().lines)
        if (l.find(" effect ") != std::string::npos && l.find("volume") == std::string::npos)
            effects.push_back(l);
    EXPECT_EQ(effects, expected);
    // Stopping the effects leaves the music alone.
    EXPECT_TRUE(home.game.engine().audio().isBackgroundMusicPlaying());
    // No music line after the mark means that the scene neither restarted nor stopped it.
    EXPECT_TRUE(home.game.traceFrom(home.mark, {"music"}).empty());
}

TEST(HomeScreen, CharacterBlinksSprayAndBrushFollowTheirTimeline) {
    Home home;
    HelloWorld* s = home.screen;
    // The middle of the first blink, which lasts from 0.5 to 1.0 s.
    home.until(0.75);
    EXPECT_TRUE(s->closedEyes()->isVisible());
    home.until(1.0);
    expectAt(s->character(), {880.40f, 317.11f}, "character in");
    EXPECT_FALSE(s->closedEyes()->isVisible());
    home.until(2.0);
    expectAt(s->closedEyes(), {880.40f, 317.11f}, "eyes in");
    expectAt(s->sprayBottle(), {618.83f, 435.91f}, "bottle up");
    EXPECT_EQ(s->demoPhase(), 2);
    ASSERT_NE(s->spray(), nullptr);
    expectAt(s->spray(), {608.84f, 514.79f}, "spray");
    EXPECT_EQ(s->spray()->getRotation(), 180);
    EXPECT_EQ(s->spray()->getLocalZOrder(), 3);
    // The fade-in waits 0.2 s after the spray step and takes 0.5, so the water is full at 2.7.
    home.until(2.7);
    EXPECT_EQ(s->water()->getOpacity(), 255);
    home.until(2.75);
    EXPECT_TRUE(s->closedEyes()->isVisible());
    home.until(2.8);
    EXPECT_EQ(s->demoPhase(), 3);
    EXPECT_EQ(s->sprayBottle()->getLocalZOrder(), 1);  // behind the title from now on
    home.until(3.2);
    expectAt(s->sprayBottle(), {314.33f, 603.64f}, "bottle jumped");
    home.until(4.2);
    // At factor 1 the brush's height is 458.877106 + 40.
    expectAt(s->brush(), {512, 498.877106f}, "brush on the title");
    // The dust's 2.2 s delay runs out at this very moment, so nothing has faded yet.
    EXPECT_EQ(s->titleDust()->getOpacity(), 255);

    // Two strokes: 314, 631, 314, 631, one second each, done when move_object runs again.
    const std::pair<double, float> strokes[] = {{5.2, 314}, {6.2, 631}, {7.2, 314}, {8.2, 631}};
    for (const auto& [t, x] : strokes) {
        home.until(t);
        EXPECT_NEAR(s->brush()->getPositionX(), x, 1e-2) << t;
    }
    // The second run of move_object falls in the same frame as the end of the last stroke, so
    // order and rotation have changed while x is still 631.
    EXPECT_EQ(s->brush()->getLocalZOrder(), 1);
    EXPECT_EQ(s->brush()->getRotation(), 0);
    EXPECT_EQ(s->water()->getOpacity(), 0);
    // The jump takes 0.3 s from 8.2, and the dust was gone by 7.7.
    home.until(8.5);
    expectAt(s->brush(), {532.97f, 611.63f}, "brush parked");
    EXPECT_EQ(s->titleDust()->getOpacity(), 0);
}

TEST(HomeScreen, TheSecondAndThirdBrushSoundsEachPuffDustOnce) {
    Home home;
    HelloWorld* s = home.screen;
    struct Step {
        double t;
        int opacityNear;
        float rotation;
        bool first, second;
    };
    // The dust fades from 4.2 to 7.7 s: at 5.85 it is 255 x (1 - 1.65 / 3.5), about 135, and at
    // 7.5 it is 255 x (1 - 3.3 / 3.5), about 15. At 4.2 it is still above the first threshold of
    // 199, so no puff comes.
    const Step steps[] = {{4.2, 255, 0, false, false}, {5.85, 135, 1, true, false}, {7.5, 15, 2, true, true}};
    for (const Step& st : steps) {
        home.until(st.t);
        EXPECT_NEAR(s->titleDust()->getOpacity(), st.opacityNear, 2) << st.t;
        EXPECT_EQ(s->titleDust()->getRotation(), st.rotation) << st.t;
        EXPECT_EQ(s->firstPuff() != nullptr, st.first) << st.t;
        EXPECT_EQ(s->secondPuff() != nullptr, st.second) << st.t;
    }
    expectAt(s->firstPuff(), {605.85f, 517.78f}, "first puff");
    expectAt(s->secondPuff(), {405.18f, 525.77f}, "second puff");
    EXPECT_EQ(s->secondPuff()->getLocalZOrder(), 3);

    // A further run finds the marker at 2 and adds nothing.
    const size_t effects = s->children().size();
    s->Brush_Sound(0);
    EXPECT_EQ(s->children().size(), effects);
}

TEST(HomeScreen, ThePlayButtonArrivesAt9_7AndPulses) {
    Home home;
    HelloWorld* s = home.screen;
    // The button is sent for at 8.2 s but waits 0.5 s, so here it is still at its start.
    home.until(8.7);
    expectAt(s->playButton(), {-609, 316.11f}, "waiting");
    home.until(9.7);
    expectAt(s->playButton(), {444.11f, 160.37f}, "arrived");
    // The pulse began at 8.2 s, when the button was sent for: 1.1 at 8.7, 9.7, 10.7 s, 1.0 between.
    home.until(10.2);
    // 10.2 is 2.0 s into the pulse, four half-second steps, and an even count ends at 1.0; half a
    // second later the fifth step ends at 1.1.
    EXPECT_NEAR(s->playButton()->getScaleX(), 1.0f, 1e-3);
    home.until(10.7);
    EXPECT_NEAR(s->playButton()->getScaleY(), 1.1f, 1e-3);
}

struct TouchCase {
    const char* name;
    double t;
    // PlayRestingPlace is the button's final point whether or not it has arrived; the other two
    // are read from the sprites when the tap is made.
    enum Where { PlayRestingPlace, PlayNow, More } where;
    bool opensLevelSelect;
    bool moreApps;
};

class HomeTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(HomeTouch, FollowsTheButtonsWhereTheyAreNow) {
    const TouchCase c = GetParam();
    Home home;
    home.until(c.t);
    HelloWorld* s = home.screen;
    // Worked out after the clock has moved, so PlayNow gives the centre of a button in mid-flight.
    const eng::Vec2 at = c.where == TouchCase::PlayRestingPlace ? eng::Vec2{444.11f, 160.37f}
                         : c.where == TouchCase::PlayNow        ? Game::centreOf(*s->playButton())
                                                                : Game::centreOf(*s->moreButton());
    const size_t mark = home.game.traceSize();
    home.game.tap(at);
    // The scene change shows in the frame after the tap, so one is run before the trace is read.
    home.game.frames();
    std::vector<std::string> expected;
    if (c.opensLevelSelect || c.moreApps) expected.push_back("effect play button_press.mp3");
    if (c.moreApps) expected.push_back("host moreApps ()V");
    if (c.opensLevelSelect) expected.push_back("scene Level_Screen");
    std::vector<std::string> got;
    // The id depends on how many effects were played before, so it is cut off. A line without one
    // stays whole, because substr then runs to the end. Other sounds of the scene are filtered
    // out.
    for (std::string t : home.game.traceFrom(mark, {"effect play button_press", "host moreApps", "scene"}))
        got.push_back(t.substr(0, t.find(" id=")));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(home.game.screenName(), c.opensLevelSelect ? "Level_Screen" : "HelloWorld");
}

// At 5.0 and 8.7 s the resting place is still empty and a tap there must do nothing; 9.2 is
// halfway through the button's move from 8.7 to 9.7.
INSTANTIATE_TEST_SUITE_P(
    HomeScreen, HomeTouch,
    ::testing::Values(TouchCase{"whereItWillBeBeforeItMoves", 5.0, TouchCase::PlayRestingPlace, false, false},
                      TouchCase{"whereItWillBeAsItStarts", 8.7, TouchCase::PlayRestingPlace, false, false},
                      TouchCase{"onTheMovingButton", 9.2, TouchCase::PlayNow, true, false},
                      TouchCase{"onTheButtonAtRest", 12.0, TouchCase::PlayNow, true, false},
                      TouchCase{"onMoreDuringTheDemo", 3.0, TouchCase::More, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HomeScreen, TheBackKeyEndsTheAppAtAnyMoment) {
    // The moments fall before the spray, during the cleaning, while the play button moves in and
    // when it is at rest. Each gets its own game, because the key ends it.
    for (double t : {0.5, 4.0, 9.0, 12.0}) {
        Home home;
        home.until(t);
        EXPECT_FALSE(home.game.engine().hasEnded());
        home.game.backKey();
        EXPECT_TRUE(home.game.engine().hasEnded()) << t;
    }
}

}  // namespace
