// The simulated host as the game sees it through the bridge: its answers, flags and script
// commands, and the rewarded-video events it raises.
#include "host/simulated_host.h"

#include <gtest/gtest.h>

#include "app/game_test_support.h"
#include "bridge/pennant.h"
#include "host/desktop_host_calls.h"

namespace {

using gametest::Game;

// Starts from the defaults and lets the caller change single fields. The parameter is a plain
// function pointer, so a lambda passed here must capture nothing.
simhost::HostConfig config(void (*edit)(simhost::HostConfig&)) {
    simhost::HostConfig c;
    edit(c);
    return c;
}

TEST(SimulatedHost, BannerHeightIsReportedOnlyWhileTheBannerIsShown) {
    // With no height configured the host answers a sixteenth of the frame's height, rounded: 768 /
    // 16 = 48, 1536 / 16 = 96, and 1080 / 16 = 67.5, which rounds up to 68.
    const std::pair<eng::Size, int> defaults[] = {{{1024, 768}, 48}, {{2048, 1536}, 96}, {{1920, 1080}, 68}};
    for (const auto& [frame, height] : defaults) {
        Game game(frame, {}, false);
        EXPECT_EQ(Pennant::getBannerHeight(), 0);
        Pennant::showBannerAdsTop();
        EXPECT_EQ(Pennant::getBannerHeight(), height) << frame.height;
        game.host().setBannerHeight(90);
        EXPECT_EQ(Pennant::getBannerHeight(), 90);
        Pennant::hideBannerAds();
        EXPECT_EQ(Pennant::getBannerHeight(), 0);
    }
    Game game({1024, 768}, gametest::withBanner(120), false);
    Pennant::showBannerAdsTop();
    EXPECT_EQ(Pennant::getBannerHeight(), 120);
}

TEST(SimulatedHost, InterstitialIsReadyAfterItsLoadTime) {
    Game game({1024, 768}, config([](auto& c) { c.interstitialReadyAfter = 2.0; }), false);
    game.seconds(1.9);
    EXPECT_FALSE(Pennant::isInterstitalADLoaded());
    // The clock is a sum of frame steps and may fall a hair short of 2.0 here; the host counts a
    // time within 1e-6 as reached.
    game.seconds(0.1);
    EXPECT_TRUE(Pennant::isInterstitalADLoaded());
    // Shown: the next one takes the load time again.
    Pennant::showInterstitialAds();
    EXPECT_TRUE(game.host().state().interstitialShown);
    EXPECT_FALSE(Pennant::isInterstitalADLoaded());
    game.seconds(2.0);
    EXPECT_TRUE(Pennant::isInterstitalADLoaded());
    // The script's word overrides the clock both ways.
    game.host().setInterstitialReady(false);
    // Taking readiness away clears the due time, so even 5 seconds, more than the 2-second load
    // time, bring nothing back.
    game.seconds(5.0);
    EXPECT_FALSE(Pennant::isInterstitalADLoaded());
    game.host().setInterstitialReady(true);
    EXPECT_TRUE(Pennant::isInterstitalADLoaded());
}

TEST(SimulatedHost, NeverReadyShowsNoInterstitial) {
    Game game({1024, 768}, config([](auto& c) { c.interstitialReadyAfter.reset(); }), false);
    game.seconds(100);
    EXPECT_FALSE(Pennant::isInterstitalADLoaded());
    Pennant::showInterstitialAds();
    EXPECT_FALSE(game.host().state().interstitialShown);
}

TEST(SimulatedHost, IconFollowsItsFlagAndIsShownAtTheRectangleSent) {
    Game game({1024, 768}, config([](auto& c) { c.iconAd = false; }), false);
    EXPECT_FALSE(Pennant::isIconADLoaded());
    game.host().setIconAd(true);
    EXPECT_TRUE(Pennant::isIconADLoaded());
    // The call gives the centre, with y going up, and the host receives left and top: 934 - 50 =
    // 884, and 768 - 667.616 - 50 = 50.384, cut to 50.
    Pennant::showIconAd(934, 667.616f, 100, 100);
    simhost::HostState s = game.host().state();
    EXPECT_TRUE(s.iconShown);
    EXPECT_EQ(std::vector<int>(s.iconRect, s.iconRect + 4), (std::vector<int>{884, 50, 100, 100}));
    // The flag is still on, so the icon goes only because its rectangle loses its size: iconShown
    // needs the flag and a width and height above zero.
    Pennant::hideIconAd();
    EXPECT_FALSE(game.host().state().iconShown);
}

TEST(SimulatedHost, PanelsOpenOnTheirCalls) {
    Game game({1024, 768}, {}, false);
    Pennant::showRectangleBanner(4);
    simhost::HostState s = game.host().state();
    EXPECT_TRUE(s.rectangleShown);
    EXPECT_EQ(s.rectanglePosition, 4);
    Pennant::hideRectangleBanner();
    EXPECT_FALSE(game.host().state().rectangleShown);
}

// "More apps" and the rating prompt lead out of the game: each waits behind the parental gate,
// and only a passed gate opens it.
TEST(SimulatedHost, MoreAppsAndRatingOpenOnlyBehindAPassedGate) {
    using simhost::Gated;
    struct Case {
        const char* name;
        std::vector<void (*)()> calls;
        std::vector<int> answers;  // 1 pass, 0 fail or close, in order
        bool moreApps, rating;
        Gated gateLeft;
    };
    const auto more = [] { Pennant::showMoreApps(); };
    const auto rate = [] { AdSponsor::RateGame(); };
    // The gate remembers one request. The first answer empties it, so a late pass opens nothing; a
    // rating request made while more apps waits replaces it, so the pass opens the rating alone.
    const Case cases[] = {
        {"unanswered", {more}, {}, false, false, Gated::MoreApps},
        {"passed", {more}, {1}, true, false, Gated::None},
        {"failed", {more}, {0}, false, false, Gated::None},
        {"failed, then a late pass", {more}, {0, 1}, false, false, Gated::None},
        {"rating passed", {rate}, {1}, false, true, Gated::None},
        {"rating failed", {rate}, {0}, false, false, Gated::None},
        {"the newest request is the one answered", {more, rate}, {1}, false, true, Gated::None},
        {"asked again while up", {more, more}, {1}, true, false, Gated::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game({1024, 768}, {}, false);
        for (auto call : c.calls) call();
        for (int a : c.answers) game.host().answerGate(a == 1);
        const simhost::HostState s = game.host().state();
        EXPECT_EQ(s.moreAppsShown, c.moreApps);
        EXPECT_EQ(s.ratingShown, c.rating);
        EXPECT_EQ(s.gate, c.gateLeft);
    }
}

// Keeps the events in the order the listener hears them, so that the tests can check order and
// number together.
struct Recorder : PennantRewardListener {
    std::vector<std::string> heard;
    void onRewardAdLoaded() override { heard.push_back("loaded"); }
    void onRewardAdFailedToLoad() override { heard.push_back("failed"); }
    void onUserEarnedReward() override { heard.push_back("earned"); }
};

TEST(SimulatedHost, LoadedVideoLoadsPlaysAndRewards) {
    Game game({1024, 768}, {}, false);
    Recorder r;
    Pennant::setPennantRewardListener(&r);
    Pennant::showRewardAds();  // nothing loaded yet: nothing plays
    EXPECT_FALSE(game.host().state().rewardPlaying);
    game.seconds(2.0);
    // The worker thread has finished by now, but the bridge holds its event for the main thread,
    // so the listener and LockManage see it one frame later.
    EXPECT_EQ(LockManage, 0);  // raised in this frame, heard in the next
    game.frames();
    EXPECT_EQ(LockManage, 1);
    EXPECT_EQ(r.heard, std::vector<std::string>{"loaded"});

    Pennant::showRewardAds();
    EXPECT_TRUE(game.host().state().rewardPlaying);
    game.seconds(4.9);
    EXPECT_EQ(r.heard.size(), 1u);
    // The video lasts 5 seconds, so 0.1 is left after 4.9; the tolerance allows for rounding in
    // the summed frame steps.
    EXPECT_NEAR(game.host().state().rewardSecondsLeft, 0.1, 1e-6);
    game.seconds(0.1);
    game.frames();  // the event reaches the main thread at the start of the next frame
    EXPECT_EQ(r.heard, (std::vector<std::string>{"loaded", "earned"}));
    EXPECT_FALSE(game.host().state().rewardPlaying);
    // The next video loads behind it.
    game.seconds(2.0);
    game.frames();
    // The end of the video set this load, due 2 seconds later.
    EXPECT_EQ(r.heard.back(), "loaded");
}

TEST(SimulatedHost, FailedAndNoneModes) {
    {
        Game game({1024, 768}, config([](auto& c) { c.rewarded = simhost::Rewarded::Failed; }), false);
        Recorder r;
        Pennant::setPennantRewardListener(&r);
        game.seconds(2.1);
        Pennant::showRewardAds();
        game.frames();
        // Two separate failures: the load event at 2 seconds, which is not retried, and the answer
        // to the show call, which the host raises at once.
        EXPECT_EQ(r.heard, (std::vector<std::string>{"failed", "failed"}));
        EXPECT_EQ(LockManage, 0);
    }
    {
        Game game({1024, 768}, config([](auto& c) { c.rewarded = simhost::Rewarded::None; }), false);
        Recorder r;
        Pennant::setPennantRewardListener(&r);
        // In this mode no load is scheduled and the show call does nothing; 10 seconds is longer
        // than the load time and the video together.
        game.seconds(10);
        Pennant::showRewardAds();
        game.seconds(10);
        EXPECT_TRUE(r.heard.empty());
    }
}

TEST(SimulatedHost, ScriptRaisesEachEventAtTheNextFrame) {
    // With the host's own reward events off, the recorder hears only what the script raises.
    Game game({1024, 768}, config([](auto& c) { c.rewarded = simhost::Rewarded::None; }), false);
    Recorder r;
    Pennant::setPennantRewardListener(&r);
    game.host().reward(platform::RewardEvent::Loaded);
    game.host().reward(platform::RewardEvent::Failed);
    EXPECT_TRUE(r.heard.empty());
    game.frames();
    game.host().reward(platform::RewardEvent::Earned);
    game.frames();
    EXPECT_EQ(r.heard, (std::vector<std::string>{"loaded", "failed", "earned"}));
    EXPECT_EQ(LockManage, 1);  // failed after loaded keeps it
}

TEST(DesktopHostCalls, FindsOnlyExactMethodsAndGetsEveryClassBack) {
    Game game({1024, 768}, {}, false);
    DesktopHostCalls calls(game.host());
    // Each lookup is wrong in one point: the signature, then the class, then the letter case.
    EXPECT_FALSE(calls.findStaticMethod(kPennantHostClass, "bannerHeight", "()V"));
    EXPECT_FALSE(calls.findStaticMethod(kSponsorHostClass, "bannerHeight", "()Ljava/lang/String;"));
    EXPECT_FALSE(calls.findStaticMethod(kPennantHostClass, "bannerheight", "()Ljava/lang/String;"));
    EXPECT_EQ(calls.openClassRefs(), 0);

    // From here the game's calls go through this object. They return a string, return nothing or
    // take arguments, and each must give back the class reference it opens.
    setHostCalls(&calls);
    Pennant::showBannerAdsTop();
    (void)Pennant::getBannerHeight();
    (void)Pennant::isIconADLoaded();
    Pennant::showIconAd(1, 2, 3, 4);
    AdSponsor::AppOpenMethod();
    EXPECT_EQ(calls.openClassRefs(), 0);
    // The object is local to the test, so the bridge must let go of the pointer before it is
    // destroyed.
    setHostCalls(nullptr);
}

}  // namespace
