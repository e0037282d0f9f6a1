// The banner fit of a level layer: how far it squeezes, how often it looks, the music restart.
#include "app/banner_fit.h"

#include "app/game_test_support.h"
#include "bridge/pennant.h"
#include "engine/view.h"
#include "screens/level/bare_level_test_support.h"
#include "screens/level/exit_popup.h"
#include "screens/front/level_screen.h"

namespace {

using gametest::Game;
using gametest::withBanner;

// Opens a bare level with the top banner switched on, as a level tile does.
eng::Node* openLevel(Game& game) {
    game.frames();
    Pennant::showBannerAdsTop();
    game.engine().replaceScene(Bare_Level::createScene());
    game.frames();
    return game.screen<Bare_Level>();
}

int bannerQueries(Game& game, size_t from) {
    return static_cast<int>(game.traceFrom(from, {"host bannerHeight ()Ljava/lang/String;"}).size());
}

struct FitCase {
    int banner;
    float scaleY;
    float topGapPixels;
};

class BannerFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(BannerFit, LeavesTheBannerStripFreeOnA1536PixelFrame) {
    const FitCase c = GetParam();
    Game game({2048, 1536}, withBanner(c.banner));
    eng::Node* level = openLevel(game);
    ASSERT_NE(level, nullptr);

    EXPECT_FLOAT_EQ(level->getScaleY(), c.scaleY);
    EXPECT_EQ(level->getScaleX(), 1.0f);
    // The layer's top edge, in frame pixels below the top of the frame.
    const eng::Vec2 top = level->convertToWorldSpace({512, 768});
    EXPECT_NEAR(game.engine().view()->canvasToView(top).y, c.topGapPixels, 1e-3);
    // Its bottom edge stays on the bottom of the frame.
    EXPECT_NEAR(level->convertToWorldSpace({512, 0}).y, 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Heights, BannerFit,
                         ::testing::Values(FitCase{0, 1.0f, 0}, FitCase{90, 1.0f - 90.0f / 1536, 90},
                                           FitCase{96, 0.9375f, 96}),
                         [](const auto& info) { return "banner" + std::to_string(info.param.banner); });

TEST(BannerFitTiming, LooksEverySecondWhileTheHeightIsZeroAndFitsOnce) {
    Game game({2048, 1536}, withBanner(0));
    const size_t opened = game.traceSize();
    eng::Node* level = openLevel(game);
    EXPECT_EQ(bannerQueries(game, opened), 1);  // the check made while building

    game.seconds(3.0);
    EXPECT_EQ(level->getScaleY(), 1.0f);
    EXPECT_EQ(bannerQueries(game, opened), 4);

    // The height becomes known: fitted at the next check, then never asked again.
    game.host().setBannerHeight(96);
    game.seconds(1.0);
    EXPECT_FLOAT_EQ(level->getScaleY(), 0.9375f);
    const size_t fitted = game.traceSize();
    game.host().setBannerHeight(200);
    game.seconds(3.0);
    EXPECT_FLOAT_EQ(level->getScaleY(), 0.9375f);
    EXPECT_EQ(bannerQueries(game, fitted), 0);
}

class BannerFitIgnored : public ::testing::TestWithParam<int> {};

// Heights no banner can have: as tall as the screen, or negative (the host's text is read as it is).
TEST_P(BannerFitIgnored, IsTreatedAsNoBannerYetAndAskedAgain) {
    Game game({1024, 768}, withBanner(GetParam()));
    const size_t opened = game.traceSize();
    eng::Node* level = openLevel(game);
    game.seconds(1.0);
    EXPECT_EQ(level->getScaleY(), 1.0f);
    EXPECT_EQ(bannerQueries(game, opened), 2);
    game.host().setBannerHeight(48);
    game.seconds(1.0);
    EXPECT_FLOAT_EQ(level->getScaleY(), 1.0f - 48.0f / 768);
}

INSTANTIATE_TEST_SUITE_P(Heights, BannerFitIgnored, ::testing::Values(768, -90),
                         [](const auto& info) { return info.param < 0 ? "negative" : "screenTall"; });

TEST(BannerFitMusic, RestartsStoppedMusicWithinASecondButNotWhileThePopupPausesTheLoop) {
    Game game;
    openLevel(game);
    eng::Audio& audio = game.engine().audio();

    audio.stopBackgroundMusic();
    const size_t stopped = game.traceSize();
    game.seconds(1.0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(game.traceFrom(stopped, {"music play"}),
              std::vector<std::string>{"music play background4.mp3 loop"});

    // The popup pauses the music and the loop: nothing restarts it however long it stays.
    game.backKey();
    ASSERT_EQ(open_check, 1);
    const size_t opened = game.traceSize();
    game.seconds(5.0);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(game.traceFrom(opened, {"music play", "host bannerHeight"}).size(), 0u);
}

TEST(BannerFitTiming, WaitsForTheLoopWhileThePopupIsOpen) {
    Game game({2048, 1536}, withBanner(0));
    eng::Node* level = openLevel(game);
    game.backKey();
    game.host().setBannerHeight(96);
    const size_t opened = game.traceSize();
    game.seconds(3.0);
    EXPECT_EQ(level->getScaleY(), 1.0f);
    EXPECT_EQ(bannerQueries(game, opened), 0);

    auto* popup = dynamic_cast<Exit_PopUp_Ad_View*>(level->children().back().get());
    ASSERT_NE(popup, nullptr);
    game.tap(Game::centreOf(*popup->no()));
    game.seconds(1.0);
    EXPECT_FLOAT_EQ(level->getScaleY(), 0.9375f);
}

}  // namespace
