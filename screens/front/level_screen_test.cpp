// The level select: its layout, the icon advertisement, and where each touch and key leads.
#include "screens/front/level_screen.h"

#include <gtest/gtest.h>

#include "app/game_test_support.h"

namespace {

using gametest::Game;

// Plays the level select in a simulated game and checks it in two ways: by reading sprites through
// the screen's accessors, and by comparing filtered trace lines with the expected ones in order.
// Tests that touch the screen first note the trace size, so that only what the touch caused is
// compared. Effect ids count up within one game, which ties the expected ids to the order of the
// sounds.
TEST(LevelScreen, LaysOutItsObjectsAndPulsesTheTiles) {
    Game game;
    auto* s = game.screen<Level_Screen>();
    ASSERT_NE(s, nullptr);
    // Each row holds a sprite, its position, its scale and its z order. The icon frame's x is 934
    // because init gives 1024 with an offset of -90.
    const std::tuple<eng::Sprite*, eng::Vec2, float, int> layout[] = {
        {s->background(), {512, 384}, 1.0f, 0},
        {s->iconFrame(), {934, 657.616f}, 1.0f, 50},
        {s->moreButton(), {152.00f, 586.67f}, 0.7f, 0},
        {s->homeButton(), {50.76f, 586.67f}, 0.7f, 0},
        {s->livingRoomTile(), {395.19f, 276.18f}, 1.0f, 0},
        {s->fridgeTile(), {630.81f, 279.17f}, 1.0f, 0},
        {s->bathroomTile(), {866.42f, 287.16f}, 1.0f, 0},
    };
    // Right after building, before any pulse has taken a step.
    for (const auto& [sprite, at, scale, z] : layout) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_NEAR(sprite->getPositionX(), at.x, 1e-3) << sprite->texture();
        EXPECT_NEAR(sprite->getPositionY(), at.y, 1e-3) << sprite->texture();
        EXPECT_EQ(sprite->getLocalZOrder(), z) << sprite->texture();
        EXPECT_NEAR(sprite->getScaleX(), scale, 1e-6) << sprite->texture();
    }

    // Half a second in: tiles at 0.95, the more button at 0.9, the icon frame at 1.1.
    game.seconds(0.5);
    // A pulse takes half a second each way: the tiles shrink from 1.0 to 0.95 here and are back at
    // 1.0 after the next half second.
    EXPECT_NEAR(s->fridgeTile()->getScaleX(), 0.95f, 1e-4);
    EXPECT_NEAR(s->moreButton()->getScaleY(), 0.9f, 1e-4);
    EXPECT_NEAR(s->iconFrame()->getScaleX(), 1.1f, 1e-4);
    game.seconds(0.5);
    EXPECT_NEAR(s->bathroomTile()->getScaleY(), 1.0f, 1e-4);
}

// Runs once with an icon advertisement available and once without. The frame must be visible just
// when there is one, and the greeting follows the request in both cases.
TEST(LevelScreen, BuildingAsksForTheIconAndGreets) {
    for (bool icon : {true, false}) {
        simhost::HostConfig c;
        c.iconAd = icon;
        Game game({1024, 768}, c);
        game.frames();
        auto* s = game.screen<Level_Screen>();
        EXPECT_EQ(s->iconFrame()->isVisible(), icon);
        // The host gets the left and top edges, then the size. The advertisement is centred on x
        // 934 and is 100 wide, so its left edge is 934 - 50 = 884. Without an icon the call
        // carries a zero size, the same call that hiding it makes in the tile test.
        const std::vector<std::string> expected = {
            "host isIconLoaded ()Ljava/lang/String;",
            icon ? "host showIconAd (IIII)V 884 50 100 100" : "host showIconAd (IIII)V 0 768 0 0",
            "effect play select_your_level.mp3 id=1 once",
        };
        EXPECT_EQ(game.traceFrom(0, {"host", "effect play"}), expected) << icon;
    }
}

// One tile: the accessor that finds it, the number its touch must leave in LEVEL_NO, and the scene
// name expected in the trace.
struct TileCase {
    eng::Sprite* (Level_Screen::*tile)() const;
    int levelNo;
    const char* scene;
};

class Tiles : public ::testing::TestWithParam<TileCase> {};

TEST_P(Tiles, RecordTheLevelAndOpenIt) {
    const TileCase c = GetParam();
    Game game;
    // The touch really builds the chosen level, so the assets it reads must be in place
    // beforehand.
    gametest::addPackForTheRest(game.test().assetDir());
    game.frames();
    auto* s = game.screen<Level_Screen>();
    const size_t mark = game.traceSize();
    game.down(Game::centreOf(*(s->*c.tile)()));
    // Checked before any further frame runs: the number is stored during the touch itself, while
    // the scene line is looked for after the frames below.
    EXPECT_EQ(LEVEL_NO, c.levelNo);
    game.frames();
    const std::vector<std::string> expected = {
        "effect play button_press.mp3 id=2 once", "host interstitialAd ()V",       "host bannerAdTop ()V",
        "host showIconAd (IIII)V 0 768 0 0",      std::string("scene ") + c.scene,
    };
    // The filter names the button sound alone, so effects played by the opened level do not
    // disturb the comparison. The press has id 2 because the greeting took id 1.
    EXPECT_EQ(game.traceFrom(mark, {"effect play button_press", "host interstitialAd", "host bannerAdTop",
                                    "host showIconAd", "scene"}),
              expected);
    EXPECT_TRUE(game.host().state().bannerShown);
}

INSTANTIATE_TEST_SUITE_P(LevelSelect, Tiles,
                         ::testing::Values(TileCase{&Level_Screen::livingRoomTile, 1, "Room_Cleaning_View"},
                                           TileCase{&Level_Screen::fridgeTile, 2, "Fridge_View"},
                                           TileCase{&Level_Screen::bathroomTile, 3, "Full_Bathroom_Clean"}),
                         [](const auto& info) { return "level" + std::to_string(info.param.levelNo); });

// One game runs through all three exits, so the steps depend on their order: the greeting is
// effect 1, the more press 2 and the home press 3.
TEST(LevelScreen, MoreHomeAndBackKey) {
    Game game;
    game.frames();
    auto* s = game.screen<Level_Screen>();
    size_t mark = game.traceSize();
    game.tap(Game::centreOf(*s->moreButton()));
    EXPECT_EQ(game.traceFrom(mark, {"effect play", "host", "scene"}),
              (std::vector<std::string>{"effect play button_press.mp3 id=2 once", "host moreApps ()V"}));
    EXPECT_EQ(game.screen(), s);

    // Home, and any key on a new level select, go to the home screen.
    mark = game.traceSize();
    game.tap(Game::centreOf(*s->homeButton()));
    EXPECT_EQ(game.traceFrom(mark, {"effect play button_press", "scene"}),
              (std::vector<std::string>{"effect play button_press.mp3 id=3 once", "scene HelloWorld"}));
    // The home button has left the first level select, so the back key needs a new one.
    game.engine().replaceScene(levelSelectScene());
    game.frames();
    ASSERT_EQ(game.screenName(), "Level_Screen");
    game.backKey();
    game.frames();
    EXPECT_EQ(game.screenName(), "HelloWorld");
    // No tile was touched on the way, so the number is still 0.
    EXPECT_EQ(LEVEL_NO, 0);
}

// Both points lie outside every button and tile. The mark is taken after the screen is built,
// which keeps the greeting and the icon request out of the count.
TEST(LevelScreen, ATouchOnNothingDoesNothing) {
    Game game;
    game.frames();
    const size_t mark = game.traceSize();
    game.tap({512, 720});
    game.tap({10, 10});
    EXPECT_EQ(game.traceFrom(mark, {"effect", "host", "scene"}).size(), 0u);
}

}  // namespace
