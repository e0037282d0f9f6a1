// The studio loading screen over the generated pack: its layout and flip, the slow and fast
// count, the label, completion and the first-launch flag across two runs, and the back key.
#include "screens/front/loading_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "app/game_test_support.h"
#include "platform/headless/headless_runtime.h"

namespace {

using gametest::Game;

simhost::HostConfig interstitialAfter(std::optional<double> seconds) {
    simhost::HostConfig c;
    c.interstitialReadyAfter = seconds;
    return c;
}

// The game over the pack, launched: the loading screen is the running scene.
class Launched {
public:
    explicit Launched(const simhost::HostConfig& host = {}) : game({1024, 768}, host, false) {
        gametest::usePack(game);
        EXPECT_TRUE(game.app().launchFinished());
        screen = game.screen<Quillby_LoadingScreen>();
    }
    // The time stamp of the first trace line with this text, or -1.
    double when(const std::string& text) {
        for (const std::string& l : game.test().trace().lines)
            if (l.substr(l.find(' ') + 1) == text) return std::stod(l);
        return -1;
    }

    Game game;
    Quillby_LoadingScreen* screen = nullptr;
};

TEST(LoadingScreen, LaysOutItsObjectsAndFlipsTheLogo) {
    Launched run;
    Quillby_LoadingScreen* s = run.screen;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(run.game.engine().runningScene()->children().size(), 1u);

    // In the order they were added, all at z 0.
    const std::vector<eng::Node*> order = {s->background(), s->logo(), s->barFrame(), s->bar(), s->label()};
    ASSERT_EQ(s->sortedChildren(), order);
    const std::tuple<eng::Node*, eng::Vec2, float> layout[] = {
        {s->background(), {512, 384}, 1.0f}, {s->logo(), {512, 540}, 1.0f},
        {s->barFrame(), {-512, 346}, 1.0f},  {s->bar(), {512, 200}, 1.0f},
        {s->label(), {512, 270}, 0.0f},
    };
    for (const auto& [node, at, scale] : layout) {
        EXPECT_NEAR(node->getPositionX(), at.x, 1e-3) << node->className();
        EXPECT_NEAR(node->getPositionY(), at.y, 1e-3) << node->className();
        EXPECT_EQ(node->getScaleX(), scale) << node->className();
        EXPECT_EQ(node->getLocalZOrder(), 0);
    }
    EXPECT_EQ(s->bar()->getMidpoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(s->bar()->getBarChangeRate(), eng::Vec2(1, 0));
    EXPECT_EQ(s->bar()->getPercentage(), 0);
    EXPECT_EQ(s->label()->font(), "arial.ttf");
    EXPECT_EQ(s->label()->fontSize(), 40);
    EXPECT_EQ(s->label()->getColor(), (eng::Color3B{255, 255, 255}));

    // The frame slides in from the left within half a second.
    run.game.seconds(0.5);
    EXPECT_NEAR(s->barFrame()->getPositionX(), 512, 1e-3);
    EXPECT_NEAR(s->barFrame()->getPositionY(), 200, 1e-3);

    // The flip: still until 1.5 s, a vertical line at 2.0 s, whole again at 2.5 s.
    const std::pair<double, float> widths[] = {
        {1.0, 1.0f}, {1.5, 1.0f}, {1.75, 0.5f}, {2.0, 0.0f}, {2.5, 1.0f}};
    for (const auto& [t, width] : widths) {
        run.game.seconds(t - run.game.engine().time());
        EXPECT_NEAR(s->logo()->getScaleX(), width, 1e-3) << t;
        EXPECT_EQ(s->logo()->getScaleY(), 1.0f) << t;
    }
    EXPECT_TRUE(s->isScheduled("progress_done"));
    EXPECT_TRUE(s->isScheduled("AdLoad"));
    EXPECT_EQ(s->count(), 0);
}

struct CountCase {
    const char* name;
    std::optional<double> interstitialAfter;  // none: never ready
    size_t asks;                              // checks made, once a second from 3.5 s
    double done;                              // the 100th step
};

class Count : public ::testing::TestWithParam<CountCase> {};

TEST_P(Count, RunsSlowUntilTheHostHasAnInterstitialThenFast) {
    const CountCase c = GetParam();
    Launched run(interstitialAfter(c.interstitialAfter));
    run.game.seconds(c.done + 0.1);

    EXPECT_NEAR(run.when("host AppOpenMethod ()V"), c.done, 1e-6);
    EXPECT_NEAR(run.when("scene HelloWorld"), c.done + 1.0 / 60, 1e-3);
    EXPECT_EQ(run.game.traceFrom(0, {"host isLoadinterstitialAd"}).size(), c.asks);
    EXPECT_EQ(run.game.traceFrom(0, {"host AppOpenMethod"}).size(), 1u);
}

// Slow steps every 0.6 s from 3.1 s, checks every second from 3.5 s, fast steps every 0.05 s after
// the check that found one: at 3.5 s the count is at 1, at 10.5 s at 13. Without one the last
// check is at 61.5 s: at 62.5 s the 100th step runs first and ends the checks.
INSTANTIATE_TEST_SUITE_P(LoadingScreen, Count,
                         ::testing::Values(CountCase{"never", std::nullopt, 59, 62.5},
                                           CountCase{"readyAtTheFirstCheck", 3.0, 1, 3.5 + 99 * 0.05},
                                           CountCase{"readyAt10s", 10.0, 8, 10.5 + 87 * 0.05}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadingScreen, TheLabelCountsFromOneAndNeverShowsZero) {
    Launched run;
    Quillby_LoadingScreen* s = run.screen;
    std::vector<std::string> shown;
    while (run.game.screen() == s) {
        const eng::Label* label = s->label();
        const bool visible = label->isVisible() && label->getScaleX() != 0 && label->getScaleY() != 0;
        if (visible && (shown.empty() || shown.back() != label->getString()))
            shown.push_back(label->getString());
        EXPECT_EQ(s->bar()->getPercentage(), static_cast<float>(s->count()));
        if (s->count() == 100) {
            EXPECT_FALSE(label->isVisible());
            EXPECT_FALSE(s->isScheduled("progress_done"));
            EXPECT_FALSE(s->isScheduled("AdLoad"));
        }
        run.game.frames();
    }
    // 1 % to 99 % were seen; 100 % hides the label in the same step.
    ASSERT_EQ(shown.size(), 99u);
    for (int i = 0; i < 99; ++i) EXPECT_EQ(shown[i], std::to_string(i + 1) + " %");
}

TEST(LoadingScreen, TouchesDoNothingAndTheBackKeyEndsTheApp) {
    for (double t : {0.5, 3.0, 6.0}) {
        Launched run;
        run.game.seconds(t);
        const size_t mark = run.game.traceSize();
        run.game.tap({512, 540});
        run.game.tap({512, 200});
        EXPECT_TRUE(run.game.traceFrom(mark).empty()) << t;
        EXPECT_FALSE(run.game.engine().hasEnded());
        run.game.backKey();
        EXPECT_TRUE(run.game.engine().hasEnded()) << t;
    }
}

// One launch of the program over the pack with this settings file, until the home screen is up.
std::string launchOnce(const std::string& settings) {
    platform::Options options;
    options.headless = true;
    options.settings = settings;
    options.seed = 1;
    options.until = 9.0;
    gametest::resetGlobals();
    platform::setProgramOptions(options);
    std::ostringstream trace, errors;
    {
        platform::HeadlessRuntime runtime(options, &trace, errors);
        EXPECT_EQ(runtime.run({}), 0) << errors.str();
    }
    return trace.str();
}

TEST(LoadingScreen, TheFirstLaunchStoresTheFlagAndLaterLaunchesAskForRatings) {
    eng::test::TempDir dir;
    const std::string settings = dir.file("settings");

    std::string trace = launchOnce(settings);
    EXPECT_NE(trace.find("8.450 setting FirstTimeRateUs true\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("8.467 scene HelloWorld\n"), std::string::npos);
    EXPECT_FALSE(RateUsManage);

    for (int run = 2; run <= 3; ++run) {
        trace = launchOnce(settings);
        EXPECT_EQ(trace.find("setting"), std::string::npos) << run;
        EXPECT_NE(trace.find("8.467 scene HelloWorld\n"), std::string::npos);
        EXPECT_TRUE(RateUsManage) << run;
    }
    gametest::resetGlobals();
}

}  // namespace
