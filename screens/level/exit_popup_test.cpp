// The leave-level popup over a level: how it opens, the exact steps of YES, NO and MORE, and
// that nothing of the level runs or is touched while it is up.
#include "screens/level/exit_popup.h"

#include <gtest/gtest.h>

#include "app/game_test_support.h"
#include "bridge/pennant.h"
#include "screens/front/level_screen.h"
#include "screens/level/bare_level_test_support.h"

namespace {

using gametest::Game;

class Popup : public ::testing::Test {
protected:
    Popup() {
        game.frames();
        // A bare level as a tile opens it: with the top banner up, so that it squeezes itself.
        Pennant::showBannerAdsTop();
        game.engine().replaceScene(Bare_Level::createScene());
        game.frames();
        level = game.screen<Bare_Level>();
    }

    std::vector<Exit_PopUp_Ad_View*> popups() const { return gametest::popupsOn(level); }
    Exit_PopUp_Ad_View* popup() const {
        auto all = popups();
        return all.empty() ? nullptr : all.back();
    }
    // What the steps did, without the sounds' ids.
    std::vector<std::string> steps(size_t from) {
        std::vector<std::string> out;
        for (std::string t : game.traceFrom(from, {"effect", "music", "loop", "host", "scene"})) {
            if (const size_t id = t.find(" id="); id != std::string::npos) t.erase(id);
            out.push_back(t);
        }
        return out;
    }

    Game game;
    Bare_Level* level = nullptr;
};

const std::vector<std::string> kOpening = {
    "effect pause-all",    "music pause",
    "loop pause",          "host showIconAd (IIII)V 0 768 0 0",
    "host hideBanner ()V", "host showRectangleBanner (I)V 4",
};

TEST_F(Popup, BackKeyOpensItOverTheLevel) {
    ASSERT_NE(level, nullptr);
    const size_t mark = game.traceSize();
    game.backKey();
    EXPECT_EQ(steps(mark), kOpening);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(game.engine().isPaused());

    Exit_PopUp_Ad_View* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getLocalZOrder(), 1000);
    EXPECT_EQ(p->getGlobalZOrder(), 1000);
    const std::tuple<eng::Button*, eng::Vec2> layout[] = {
        {p->catcher(), {512, 384}},    {p->panel(), {512, 73.000122f}}, {p->yes(), {905.999023f, 600}},
        {p->no(), {905.999023f, 450}}, {p->more(), {905.999023f, 300}},
    };
    ASSERT_EQ(p->children().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const auto& [button, at] = layout[i];
        EXPECT_EQ(p->children()[i].get(), button) << i;  // added in this order
        EXPECT_NEAR(button->getPositionX(), at.x, 1e-3) << i;
        EXPECT_NEAR(button->getPositionY(), at.y, 1e-3) << i;
        EXPECT_EQ(button->getGlobalZOrder(), 1001) << i;
        EXPECT_EQ(button->getLocalZOrder(), 0) << i;
        EXPECT_EQ(button->getScaleX(), 1.0f) << i;
    }
    EXPECT_TRUE(game.host().state().rectangleShown);
    EXPECT_FALSE(game.host().state().bannerShown);
}

TEST_F(Popup, HomeButtonClicksThenOpens) {
    const size_t mark = game.traceSize();
    game.down(Game::centreOf(*level->homeButton()));
    std::vector<std::string> expected = {"effect play button_press.mp3"};
    expected.insert(expected.end(), kOpening.begin(), kOpening.end());
    EXPECT_EQ(steps(mark), expected);
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(Popup, YesLeavesForTheLevelSelectInOrder) {
    game.backKey();
    const size_t mark = game.traceSize();
    game.down(Game::centreOf(*popup()->yes()));
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(game.engine().isPaused());
    const std::vector<std::string> expected = {
        "host rectangleBannerHide ()V",
        "host interstitialAd ()V",
        "host hideBanner ()V",
        "effect stop-all",
        "effect play 142.mp3",
        "loop resume",
        "effect resume-all",
        "music resume",
        // the level select built for the replacement
        "host isIconLoaded ()Ljava/lang/String;",
        "host showIconAd (IIII)V 884 50 100 100",
        "effect play select_your_level.mp3",
    };
    EXPECT_EQ(steps(mark), expected);
    game.frames();
    EXPECT_EQ(game.screenName(), "Level_Screen");
    EXPECT_FALSE(game.host().state().bannerShown);
    EXPECT_FALSE(game.host().state().rectangleShown);
}

TEST_F(Popup, NoResumesTheLevelAndThePopupGoes) {
    game.backKey();
    Exit_PopUp_Ad_View* first = popup();
    const size_t mark = game.traceSize();
    game.down(Game::centreOf(*first->no()));
    EXPECT_EQ(steps(mark), (std::vector<std::string>{"host rectangleBannerHide ()V", "host bannerAdTop ()V",
                                                     "effect resume 1", "music resume", "effect play 142.mp3",
                                                     "loop resume"}));
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(game.engine().isPaused());
    EXPECT_TRUE(game.host().state().bannerShown);

    // Parked where nothing reaches it, it has left the level at the end of that frame (so `first`
    // is gone); the back key then opens a new one.
    EXPECT_TRUE(popups().empty());
    game.frames(1);
    game.engine().touchUp(0, {0, 0});
    game.backKey();
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(game.screen(), level);
}

// A popup closed by NO costs nothing afterwards: after many NOs a frame walks, draws and asks
// as many nodes and listeners as before the first.
TEST_F(Popup, ClosedPopupsLeaveNothingBehindForTheFrames) {
    eng::Scene& scene = *game.engine().runningScene();
    auto listeners = [&] {
        size_t n = 0;
        for (eng::Node* node : eng::Engine::drawingOrder(scene, false)) n += node->touchListeners().size();
        return n;
    };
    const size_t nodes = eng::Engine::drawingOrder(scene, false).size();
    const size_t asked = listeners();
    for (int i = 0; i < 2000; ++i) {
        game.backKey();
        ASSERT_NE(popup(), nullptr);
        game.tap(Game::centreOf(*popup()->no()));
    }
    game.frames();
    EXPECT_EQ(eng::Engine::drawingOrder(scene, false).size(), nodes);
    EXPECT_EQ(listeners(), asked);
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(game.engine().isPaused());
}

TEST_F(Popup, BackKeyAndHomeButtonDoNothingWhileItIsOpen) {
    game.backKey();
    const size_t mark = game.traceSize();
    game.backKey();
    game.tap(Game::centreOf(*level->homeButton()));  // the catcher takes it: not even the click
    game.tap({512, 384});
    EXPECT_EQ(steps(mark).size(), 0u);
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(Popup, TheCatcherKeepsEveryTouchFromTheLevel) {
    int levelTouches = 0;
    auto probe = std::make_unique<eng::TouchListener>();
    probe->onBegan = [&](const eng::Touch&) {
        ++levelTouches;
        return true;
    };
    level->addTouchListener(std::move(probe));
    game.tap({300, 600});
    EXPECT_EQ(levelTouches, 1);
    game.backKey();
    // The catcher shares the level's squeeze (48 px of 768 here), so it covers the canvas up to 720.
    for (eng::Vec2 p :
         {eng::Vec2{300, 600}, eng::Vec2{1, 1}, eng::Vec2{1023, 719}, eng::Vec2{46.77f, 699.48f}})
        game.tap(p);
    EXPECT_EQ(levelTouches, 1);
}

TEST_F(Popup, NoLevelTimerOrActionRunsWhileItIsOpen) {
    int fired = 0;
    level->scheduleOnce(
        "voice", [&](float) { ++fired; }, 0.5f);
    game.seconds(0.2);
    game.backKey();
    game.seconds(3.0);
    EXPECT_EQ(fired, 0);
    game.down(Game::centreOf(*popup()->no()));
    game.seconds(0.25);
    EXPECT_EQ(fired, 0);
    game.seconds(0.1);
    EXPECT_EQ(fired, 1);
}

TEST_F(Popup, MoreKeepsItOpenAndPaused) {
    game.backKey();
    const size_t mark = game.traceSize();
    game.tap(Game::centreOf(*popup()->more()));
    EXPECT_EQ(steps(mark), (std::vector<std::string>{"host moreApps ()V", "effect play 142.mp3"}));
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(game.engine().isPaused());
}

TEST_F(Popup, PressActsOnTouchDownAndSlidingOffDoesNotCancel) {
    game.backKey();
    Exit_PopUp_Ad_View* p = popup();
    game.down(Game::centreOf(*p->yes()));
    game.test().touchMove({100, 100});
    game.test().touchUp({100, 100});
    EXPECT_EQ(game.screenName(), "Level_Screen");
    EXPECT_EQ(open_check, 0);
}

}  // namespace
