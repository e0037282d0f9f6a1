// What the simulated host shows over the game in the window, and which touches it keeps.
#include "host/overlay.h"

#include <gtest/gtest.h>

#include "app/game_test_support.h"
#include "bridge/pennant.h"

namespace {

using gametest::Game;
using platform::TouchPhase;

TEST(Overlay, ShowsTheBannerRectangleAndIconWhereTheGamePutThem) {
    Game game({2048, 1536}, gametest::withBanner(96), false);
    const eng::Size frame{2048, 1536};
    EXPECT_TRUE(game.host().state().bannerShown == false);
    EXPECT_FALSE(simhost::layoutFor(game.host().state(), frame).banner);

    Pennant::showBannerAdsTop();
    Pennant::showRectangleBanner(4);
    // The call gives the icon's centre on a 1024 x 768 screen with y going up. Left is 934 - 50 =
    // 884 and top is 768 - 667.616 - 50 = 50.384; this frame is twice that size, so 1768, 100 and
    // a width of 200 are expected, with the fraction dropped.
    Pennant::showIconAd(934, 667.616f, 100, 100);
    const simhost::OverlayLayout l = simhost::layoutFor(game.host().state(), frame);
    ASSERT_TRUE(l.banner && l.rectangle && l.icon);
    EXPECT_EQ(l.banner->h, 96);  // the strip the level leaves free
    EXPECT_EQ(l.banner->w, 2048);
    EXPECT_FLOAT_EQ(l.rectangle->x + l.rectangle->w / 2, 1024);  // code 4: the centre
    EXPECT_FLOAT_EQ(l.rectangle->y + l.rectangle->h / 2, 768);
    EXPECT_EQ(l.icon->x, 1768);
    EXPECT_EQ(l.icon->y, 100);
    EXPECT_EQ(l.icon->w, 200);
    EXPECT_TRUE(l.modals.empty());
    EXPECT_EQ(game.host().state().bannerHeight, 96);
}

// On a 600 x 300 frame each cell is 200 x 100, so code 0 has its centre at (100, 50) and code 8,
// third column and third row, at (500, 250).
TEST(Overlay, RectangleCodesNameTheCellsOfAThreeByThreeGrid) {
    const eng::Size f{600, 300};
    EXPECT_EQ(simhost::rectangleCentre(0, f), eng::Vec2(100, 50));
    EXPECT_EQ(simhost::rectangleCentre(4, f), eng::Vec2(300, 150));
    EXPECT_EQ(simhost::rectangleCentre(8, f), eng::Vec2(500, 250));
    EXPECT_EQ(simhost::rectangleCentre(42, f), eng::Vec2(300, 150));
}

TEST(Overlay, AnInterstitialTakesEveryTouchUntilItsCloseButton) {
    Game game(
        {1024, 768},
        [] {
            simhost::HostConfig c;
            // A load time of zero makes the interstitial due at the host's own start, so it can be
            // shown without running a frame.
            c.interstitialReadyAfter = 0.0;
            return c;
        }(),
        false);
    const eng::Size frame{1024, 768};
    simhost::Overlay overlay(game.host());
    EXPECT_FALSE(overlay.takeTouch(TouchPhase::Down, {500, 400}, frame));
    EXPECT_FALSE(overlay.takeTouch(TouchPhase::Up, {500, 400}, frame));

    Pennant::showInterstitialAds();
    const simhost::OverlayLayout l = simhost::layoutFor(game.host().state(), frame);
    ASSERT_EQ(l.modals.size(), 1u);
    ASSERT_TRUE(l.modals[0].close);
    const simhost::Box close = *l.modals[0].close;
    // The middle and two opposite corners of the frame. None of them lies on the close button, or
    // the check after the loop would fail.
    for (eng::Vec2 p : {eng::Vec2{500, 400}, eng::Vec2{0, 0}, eng::Vec2{1023, 767}}) {
        EXPECT_TRUE(overlay.takeTouch(TouchPhase::Down, p, frame));
        EXPECT_TRUE(overlay.takeTouch(TouchPhase::Move, p, frame));
        EXPECT_TRUE(overlay.takeTouch(TouchPhase::Up, p, frame));
    }
    EXPECT_TRUE(game.host().state().interstitialShown);

    // The close button closes it; the rest of that touch is still the host's.
    const eng::Vec2 c{close.x + close.w / 2, close.y + close.h / 2};
    EXPECT_TRUE(overlay.takeTouch(TouchPhase::Down, c, frame));
    EXPECT_FALSE(game.host().state().interstitialShown);
    // No panel is left under this point, yet the touch began on the host and stays with it until
    // its Up. Passed on, it would give the game a Move and an Up without a Down.
    EXPECT_TRUE(overlay.takeTouch(TouchPhase::Move, {500, 400}, frame));
    EXPECT_TRUE(overlay.takeTouch(TouchPhase::Up, {500, 400}, frame));
    EXPECT_FALSE(overlay.takeTouch(TouchPhase::Down, {500, 400}, frame));
}

TEST(Overlay, PanelsStackAndCloseTopFirst) {
    Game game({1024, 768}, {}, false);
    const eng::Size frame{1024, 768};
    simhost::Overlay overlay(game.host());
    // Each request only puts up the gate; the passed answer opens the panel. The first gate is
    // answered before the second request, which would otherwise replace it.
    Pennant::showMoreApps();
    game.host().answerGate(true);
    AdSponsor::RateGame();
    game.host().answerGate(true);
    // The layout is taken anew each time because closing a panel changes the list, whose last
    // entry is the top-most. The Up ends the touch so that the next Down starts a new one.
    auto closeTop = [&] {
        const simhost::OverlayLayout l = simhost::layoutFor(game.host().state(), frame);
        const simhost::Box b = *l.modals.back().close;
        overlay.takeTouch(TouchPhase::Down, {b.x + 1, b.y + 1}, frame);
        overlay.takeTouch(TouchPhase::Up, {b.x + 1, b.y + 1}, frame);
    };
    closeTop();
    EXPECT_FALSE(game.host().state().ratingShown);
    EXPECT_TRUE(game.host().state().moreAppsShown);
    closeTop();
    EXPECT_FALSE(game.host().state().moreAppsShown);
}

TEST(Overlay, BannersKeepTheTouchesThatLandOnThemOnly) {
    Game game({1024, 768}, gametest::withBanner(50), false);
    const eng::Size frame{1024, 768};
    simhost::Overlay overlay(game.host());
    Pennant::showBannerAdsTop();
    // Who owns a touch is settled at its Down. The banner is 50 pixels high, so a Down at y 20 is
    // the host's even when it ends at 300, and a Down at 60 is the game's even when it ends at 20.
    EXPECT_TRUE(overlay.takeTouch(TouchPhase::Down, {300, 20}, frame));
    EXPECT_TRUE(overlay.takeTouch(TouchPhase::Up, {300, 300}, frame));
    EXPECT_FALSE(overlay.takeTouch(TouchPhase::Down, {300, 60}, frame));
    EXPECT_FALSE(overlay.takeTouch(TouchPhase::Up, {300, 20}, frame));  // the game's touch ends on it
}

TEST(Overlay, TheRewardedCountdownIsShownAndCannotBeClosed) {
    Game game({1024, 768}, {}, false);
    // The video loads after 2 seconds; the extra frame lets the bridge hand the load event to the
    // main thread before the video is asked for.
    game.seconds(2.0);
    game.frames();
    Pennant::showRewardAds();
    simhost::Overlay overlay(game.host());
    game.seconds(1.0);
    const std::vector<platform::OverlayBox> boxes = overlay.boxes({1024, 768});
    ASSERT_FALSE(boxes.empty());
    // The video lasts 5 seconds and 1 has passed, so 4 are left.
    EXPECT_EQ(boxes.back().caption, "Rewarded video (simulated host): 4 s");
    EXPECT_TRUE(overlay.takeTouch(TouchPhase::Down, {1000, 20}, {1024, 768}));
    EXPECT_TRUE(game.host().state().rewardPlaying);
}

// The window's gate: held for three seconds its button passes; let go early, touched away or
// closed, it fails and nothing opens; a touch beside the button leaves it up.
TEST(Overlay, TheGateOpensMoreAppsOnlyAfterItsButtonIsHeldThreeSeconds) {
    enum class End { Hold, LetGo, Cancel, Close, Beside };
    // heldFor is the seconds between Down and Move. left is what the gate still stands before at
    // the end: None once it has been answered either way, MoreApps while it is still up.
    struct Case {
        const char* name;
        End end;
        double heldFor;
        bool opens;
        simhost::Gated left;
        const char* answered;
    };
    // 3.0 is exactly kGateHoldSeconds and 2.9 falls just short, which pins the limit from both
    // sides.
    const Case cases[] = {
        {"held three seconds", End::Hold, 3.0, true, simhost::Gated::None, "gate pass"},
        {"let go after one", End::LetGo, 1.0, false, simhost::Gated::None, "gate fail"},
        {"let go just before three", End::LetGo, 2.9, false, simhost::Gated::None, "gate fail"},
        {"touch taken away", End::Cancel, 1.0, false, simhost::Gated::None, "gate fail"},
        {"closed", End::Close, 0, false, simhost::Gated::None, "gate fail"},
        {"beside the button", End::Beside, 5.0, false, simhost::Gated::MoreApps, ""},
    };
    const eng::Size frame{1024, 768};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game({1024, 768}, {}, false);
        simhost::Overlay overlay(game.host());
        std::string answered;
        overlay.answered = [&](const std::string& a) { answered = a; };
        Pennant::showMoreApps();
        const simhost::OverlayLayout l = simhost::layoutFor(game.host().state(), frame);
        ASSERT_TRUE(l.gateButton);
        ASSERT_EQ(l.modals.back().kind, simhost::OverlayLayout::Modal::Gate);
        const simhost::Box b = *l.gateButton, x = *l.modals.back().close;
        const eng::Vec2 on{b.x + b.w / 2, b.y + b.h / 2};
        // The point beside is 5 pixels left of and above the button. The Move below changes only
        // x, so it stays above the button and never lands on it.
        const eng::Vec2 at = c.end == End::Close ? eng::Vec2{x.x + 1, x.y + 1}
                             : c.end == End::Beside ? eng::Vec2{b.x - 5, b.y - 5}
                                                    : on;
        EXPECT_TRUE(overlay.takeTouch(TouchPhase::Down, at, frame));
        game.seconds(c.heldFor);
        overlay.boxes(frame);  // drawn every frame while held
        // Whether or not the gate has been answered by now, Move and Up are still the host's, as
        // the touch began there.
        EXPECT_TRUE(overlay.takeTouch(TouchPhase::Move, {at.x + 30, at.y}, frame));
        EXPECT_TRUE(overlay.takeTouch(c.end == End::Cancel ? TouchPhase::Cancel : TouchPhase::Up, at, frame));
        EXPECT_EQ(game.host().state().moreAppsShown, c.opens);
        EXPECT_FALSE(game.host().state().ratingShown);
        EXPECT_EQ(game.host().state().gate, c.left);
        EXPECT_EQ(answered, c.answered);
    }
}

}  // namespace
