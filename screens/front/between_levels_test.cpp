// The between-levels screen over the generated pack: what it tells the host when built, the bar's
// ten steps, the rating prompt, the level it opens by LEVEL_NO, more apps and the ignored back key.
#include "screens/front/between_levels.h"

#include <gtest/gtest.h>

#include "app/game_test_support.h"
#include "bridge/pennant.h"

namespace {

using gametest::Game;

// Runs the screen on a simulated clock and compares its sprites and its calls to the host with
// expected values. Between sets the globals the screen reads, installs a listener with empty
// handlers, because just its removal matters, and swaps the screen in at time 0. A test then steps
// to chosen times, often one frame of 1/60 s before a timer and again on it, such as 6.483 and
// 6.5. Taking traceSize before an action lets it read the lines that the action added and no
// earlier ones.
class NoListener : public PennantRewardListener {
public:
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override {}
};

// The game over the pack with the between-levels screen built at time 0.
class Between {
public:
    // LEVEL_NO and RateUsManage are globals that outlive a fixture, so both are set each time
    // before the scene is built. The mark is taken before betweenLevelsScene runs, because the
    // host calls under test are made during the building.
    explicit Between(int32_t levelNo = 1, bool rateUs = false) : game({1024, 768}, {}, false) {
        gametest::usePack(game);
        EXPECT_TRUE(game.app().launchFinished());
        LEVEL_NO = levelNo;
        RateUsManage = rateUs;
        Pennant::setPennantRewardListener(&listener);
        mark = game.traceSize();
        game.engine().replaceScene(betweenLevelsScene());
        game.frames();
        screen = game.screen<LoadingScreen_Morvel>();
    }
    // Takes a time on the engine's clock, not a span: at 1.0 s, until(2.5) runs 1.5 s. Times must
    // therefore rise within a test.
    void until(double t) { game.seconds(t - game.engine().time()); }

    // Declared before game, so it is destroyed after it and the registered pointer stays valid
    // while the game is torn down.
    NoListener listener;
    Game game;
    size_t mark = 0;
    LoadingScreen_Morvel* screen = nullptr;
};

TEST(BetweenLevels, BuildingShowsAnInterstitialHidesTheBannerAndDropsTheListener) {
    Between b;
    LoadingScreen_Morvel* s = b.screen;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pennantRewardListener, nullptr);
    // The host gets the icon's top left corner measured from the top of the screen: 934 - 50 =
    // 884, and 768 - 667.616 - 50 = 50.384, passed as 50.
    EXPECT_EQ(b.game.traceFrom(b.mark, {"host", "scene"}),
              (std::vector<std::string>{
                  "host interstitialAd ()V", "host hideBanner ()V", "host isIconLoaded ()Ljava/lang/String;",
                  "host showIconAd (IIII)V 884 50 100 100", "scene LoadingScreen_Morvel"}));

    const std::tuple<eng::Node*, eng::Vec2, int> layout[] = {
        {s->background(), {512, 384}, 0}, {s->iconFrame(), {934, 657.616f}, 50},
        {s->barFrame(), {512, 210}, 0},   {s->bar(), {512, 210}, 0},
        {s->moreButton(), {920, 100}, 0},
    };
    for (const auto& [node, at, z] : layout) {
        EXPECT_NEAR(node->getPositionX(), at.x, 1e-3) << node->className();
        EXPECT_NEAR(node->getPositionY(), at.y, 1e-3) << node->className();
        EXPECT_EQ(node->getLocalZOrder(), z) << node->className();
    }
    EXPECT_EQ(s->bar()->getMidpoint(), eng::Vec2(0, 1));
    EXPECT_EQ(s->bar()->getBarChangeRate(), eng::Vec2(1, 0));

    // Rate 0: the logo waits below the canvas for the whole 0.7 s, then stands in place.
    b.until(0.683);
    EXPECT_NEAR(s->logo()->getPositionY(), -200, 1e-3);
    b.until(0.7);
    EXPECT_NEAR(s->logo()->getPositionX(), 512, 1e-3);
    EXPECT_NEAR(s->logo()->getPositionY(), 470, 1e-3);
}

TEST(BetweenLevels, TheBarFillsInTenStepsOverFiveSecondsAndStaysFull) {
    Between b;
    // The pairs straddle the first and the tenth step by one frame. The last time is 6.483 because
    // at 6.5 the bar is hidden and the visibility checks would fail.
    const std::pair<double, float> steps[] = {{0.483, 0},  {0.5, 10},  {1.0, 20},  {2.5, 50},   {4.5, 90},
                                              {4.983, 90}, {5.0, 100}, {6.0, 100}, {6.483, 100}};
    for (const auto& [t, p] : steps) {
        b.until(t);
        EXPECT_EQ(b.screen->bar()->getPercentage(), p) << t;
        EXPECT_TRUE(b.screen->bar()->isVisible());
        EXPECT_TRUE(b.screen->barFrame()->isVisible());
    }
}

TEST(BetweenLevels, AsksForARatingAtThreeSecondsOnlyFromTheSecondLaunchOnAndOnce) {
    for (bool rateUs : {false, true}) {
        Between b(1, rateUs);
        b.until(2.983);
        EXPECT_FALSE(b.game.test().trace().contains("host Review_Popup ()V"));
        b.until(3.0);
        EXPECT_EQ(b.game.test().trace().contains("3.000 host Review_Popup ()V"), rateUs);
        EXPECT_EQ(b.screen->ratingAsked(), rateUs);
        // Run again (it never is by its timer) it still asks no more than once.
        b.screen->rateusMethod(0);
        b.until(6.0);
        // Counts from the start of the trace, so the timer and the direct call together must give
        // exactly one prompt, or none when the setting is off.
        EXPECT_EQ(b.game.traceFrom(0, {"host Review_Popup"}).size(), rateUs ? 1u : 0u);
    }
}

struct LevelCase {
    int32_t levelNo;
    const char* opens;  // the level screen's class name ends so; empty: no scene
};

class OpenLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(OpenLevel, AtSixAndAHalfSecondsOpensTheLevelLevelNoNamesAndMovesItOn) {
    const LevelCase c = GetParam();
    Between b(c.levelNo);
    b.until(6.483);
    EXPECT_EQ(LEVEL_NO, c.levelNo);
    const size_t mark = b.game.traceSize();
    b.until(6.5);
    EXPECT_EQ(LEVEL_NO, c.levelNo + 1);
    EXPECT_FALSE(b.screen->barFrame()->isVisible());
    EXPECT_FALSE(b.screen->bar()->isVisible());
    // Then whatever the level asks while it is built.
    std::vector<std::string> host = b.game.traceFrom(mark, {"host"});
    // The first three lines come from Open_Level, and what follows depends on the level. If fewer
    // than three came, resize adds empty strings and the comparison fails.
    host.resize(3);
    // Hiding the icon reaches the host as showIconAd with a size of 0 by 0.
    EXPECT_EQ(host, (std::vector<std::string>{"host rectangleBannerHide ()V", "host bannerAdTop ()V",
                                              "host showIconAd (IIII)V 0 768 0 0"}));
    // The new scene takes over in this frame and the old screen may be gone after it, so the
    // checks that read b.screen come earlier.
    b.game.frames();
    const std::string name = b.game.screenName();
    if (*c.opens) {
        EXPECT_TRUE(name.ends_with(c.opens)) << name;
        EXPECT_TRUE(b.game.host().state().bannerShown);
    } else {
        EXPECT_EQ(name, "LoadingScreen_Morvel");
    }
}

// 0 to 2 are the numbers with a level; 3 and -1 lie just outside on either side.
INSTANTIATE_TEST_SUITE_P(BetweenLevels, OpenLevel,
                         ::testing::Values(LevelCase{0, "Room_Cleaning_View"}, LevelCase{1, "Fridge_View"},
                                           LevelCase{2, "Full_Bathroom_Clean"}, LevelCase{3, ""},
                                           LevelCase{-1, ""}),
                         [](const auto& info) {
                             const int32_t n = info.param.levelNo;
                             // A test name may not hold a minus sign, so -1 becomes minus1.
                             return n < 0 ? "minus" + std::to_string(-n) : std::to_string(n);
                         });

TEST(BetweenLevels, MoreOpensOtherAppsAndTheBackKeyDoesNothing) {
    Between b;
    // Past the logo's 0.7 s move, so the logo really stands at (512, 470) when it is tapped below.
    b.until(1.0);
    size_t mark = b.game.traceSize();
    b.game.tap(Game::centreOf(*b.screen->moreButton()));
    EXPECT_EQ(b.game.traceFrom(mark, {"effect play", "host"}),
              (std::vector<std::string>{"effect play button_press.mp3 id=1 once", "host moreApps ()V"}));

    mark = b.game.traceSize();
    b.game.tap({512, 470});  // the logo is no button
    b.game.backKey();
    b.until(2.0);
    EXPECT_TRUE(b.game.traceFrom(mark, {"effect", "host", "scene"}).empty());
    EXPECT_FALSE(b.game.engine().hasEnded());
    EXPECT_EQ(b.game.screen(), b.screen);
}

}  // namespace
