// Every touch that changes the scene, with each other thing that can arrive in the same frame: the
// back key, the app leaving and coming back, and every host callback. The old scene hears nothing
// after it asked for the change; what came with it reaches the new scene as if a frame later, and
// no screen is left paused under a popup it does not have.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_test_support.h"
#include "app/level_property_test_support.h"
#include "app/globals.h"
#include "bridge/pennant.h"
#include "engine/engine.h"
#include "platform/headless/host_control.h"
#include "screens/scene_flow.h"

namespace {

using gametest::Game;

// Where a scene-changing touch lands, and the screen it leads to. `setUp` opens the screen it is
// made on and answers the touch's canvas point.
struct Change_Row {
    const char* name;
    std::function<eng::Vec2(Game&)> setUp;
    const char* next;
    bool nextIsLevel;  // a level opens the popup on the back key
};

void open(Game& g, std::unique_ptr<eng::Scene> (*factory)()) {
    g.engine().replaceScene(factory());
    g.frames();
}

eng::Node* layer(Game& g) {
    return g.screen();
}

// The running layer's child drawn from `image` (its buttons are sprites of their own pictures).
eng::Node* child(Game& g, const std::string& image) {
    for (const auto& c : layer(g)->children())
        if (c->imageName() == image && c->getLocalZOrder() == 0) return c.get();
    return nullptr;
}

// A next button where its level puts it once the level is done (design point).
eng::Vec2 nextButtonAt(Game& g, eng::Vec2 design) {
    eng::Node* next = child(g, "next_button.png");
    next->stopAllActions();
    next->setPosition(design);
    return Game::centreOf(*next);
}

const std::vector<Change_Row>& changeRows() {
    static const std::vector<Change_Row> rows = {
        {"popupYes",
         [](Game& g) {
             open(g, &fridgeScene);
             g.backKey();
             return Game::centreOf(*gametest::popupsOn(layer(g)).back()->yes());
         },
         "Level_Screen", false},
        {"washBasinEntry",
         [](Game& g) {
             Wash_Basin_Clean_Var = Bathroom_Clean_var = 1;
             open(g, &bathroomScene);
             return Game::centreOf(*child(g, "wash_basin_dirty.png"));
         },
         "Wash_Basin_View", true},
        {"bathtubEntry",
         [](Game& g) {
             Wash_Basin_Clean_Var = Bathroom_Clean_var = 1;
             open(g, &bathroomScene);
             return Game::centreOf(*child(g, "dirty_tub.png"));
         },
         "Bathroom_Cleaning", true},
        {"closeUpBack",
         [](Game& g) {
             Wash_Basin_Clean_Var = Bathroom_Clean_var = 1;
             open(g, &washBasinScene);
             return Game::centreOf(*child(g, "next_button.png"));
         },
         "Full_Bathroom_Clean", true},
        {"livingRoomNext",
         [](Game& g) {
             open(g, &roomCleaningScene);
             return nextButtonAt(g, {977.24f, 44.56f});
         },
         "Room_Decoration_View", true},
        {"decorationNext",
         [](Game& g) {
             open(g, &roomDecorationScene);
             return nextButtonAt(g, {977.24f - 90, 44.56f});
         },
         "LoadingScreen_Morvel", false},
        {"fridgeNext",
         [](Game& g) {
             open(g, &fridgeScene);
             return nextButtonAt(g, {977.24f, 613.62f});
         },
         "LoadingScreen_Morvel", false},
    };
    return rows;
}

// What else arrives in the frame of the touch, queued after it.
struct Companion {
    const char* name;
    std::function<void(Game&)> queue;
    bool backKey = false;
};

const std::vector<Companion>& companions() {
    static const std::vector<Companion> all = {
        {"alone", [](Game&) {}},
        {"backKey", [](Game& g) { g.engine().keyReleased(eng::KeyCode::Back); }, true},
        {"backgroundAndForeground",
         [](Game& g) {
             g.app().enteredBackground();
             g.app().willEnterForeground();
         }},
        {"rewardLoaded", [](Game& g) { g.host().reward(platform::RewardEvent::Loaded); }},
        {"rewardFailed", [](Game& g) { g.host().reward(platform::RewardEvent::Failed); }},
        {"rewardEarned", [](Game& g) { g.host().reward(platform::RewardEvent::Earned); }},
        {"bannerHeight", [](Game& g) { g.host().setBannerHeight(90); }},
        {"interstitialReady", [](Game& g) { g.host().setInterstitialReady(true); }},
        {"iconAd", [](Game& g) { g.host().setIconAd(false); }},
    };
    return all;
}

class SameFrame : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {};

TEST_P(SameFrame, TheNewSceneRunsAndHearsWhatCameWithTheChange) {
    const Change_Row& row = changeRows()[std::get<0>(GetParam())];
    const Companion& with = companions()[std::get<1>(GetParam())];
    if (gametest::kUnderSanitizers && std::get<1>(GetParam()) > 1)
        GTEST_SKIP() << "the touch alone and with the back key only, under the sanitizers";
    Game g({1024, 768}, {}, false);
    gametest::usePack(g);
    ASSERT_TRUE(g.app().launchFinished());
    g.frames();
    Pennant::showBannerAdsTop();
    const eng::Vec2 at = row.setUp(g);

    const eng::Vec2 view = g.test().toView(at);
    g.engine().touchDown(0, view);
    g.engine().touchUp(0, view);
    with.queue(g);
    g.frames(3);

    // The back key goes on from the level select to the home screen; the between-levels screen
    // ignores it.
    const bool toHome = with.backKey && std::string(row.next) == "Level_Screen";
    EXPECT_EQ(g.screenName(), toHome ? "HelloWorld" : row.next);
    const auto popups = gametest::popupsOn(layer(g));
    const bool popupUp = !popups.empty();
    EXPECT_EQ(popupUp, with.backKey && row.nextIsLevel);
    EXPECT_EQ(g.engine().isPaused(), popupUp);
    EXPECT_EQ(open_check, popupUp ? 1 : 0);
    if (!row.nextIsLevel) return;

    // Not stuck: NO lets the level run, and the back key opens the popup again.
    if (popupUp) {
        g.tap(Game::centreOf(*popups.back()->no()));
        g.frames();
        EXPECT_FALSE(g.engine().isPaused());
    }
    g.backKey();
    EXPECT_EQ(gametest::popupsOn(layer(g)).size(), 1u);
    EXPECT_TRUE(g.engine().isPaused());
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
    return std::string(changeRows()[std::get<0>(info.param)].name) + "_" +
           companions()[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(Events, SameFrame,
                         ::testing::Combine(::testing::Range<size_t>(0, 7), ::testing::Range<size_t>(0, 9)),
                         caseName);

// The same back key one frame after the change reaches the new level and opens its popup.
TEST(SameFrame, TheBackKeyAFrameLaterStillOpensThePopupOnTheNewLevel) {
    Game g({1024, 768}, {}, false);
    gametest::usePack(g);
    ASSERT_TRUE(g.app().launchFinished());
    g.frames();
    const eng::Vec2 at = changeRows()[1].setUp(g);
    g.tap(at);
    g.backKey();
    EXPECT_EQ(g.screenName(), "Wash_Basin_View");
    EXPECT_EQ(gametest::popupsOn(layer(g)).size(), 1u);
    EXPECT_TRUE(g.engine().isPaused());
}

}  // namespace
