// Start-up, background and foreground, and the start hook.
#include "app/game_application.h"

#include "app/game_test_support.h"
#include "bridge/host_calls.h"
#include "engine/view.h"
#include "platform/headless/host_control.h"
#include "platform/host_overlay.h"
#include "screens/front/level_screen.h"

namespace {

using gametest::Game;

// A frame size with the view scale expected on each axis: kx is the frame width over 1024 and ky
// its height over 768.
struct FrameCase {
    eng::Size frame;
    float kx, ky;
};

class StartUp : public ::testing::TestWithParam<FrameCase> {};

TEST_P(StartUp, SetsUpTheCanvasAudioAndFirstScene) {
    const FrameCase c = GetParam();
    // The last argument keeps Game from launching, so the test makes the call itself and no level
    // select replaces the first scene.
    Game game(c.frame, {}, false);
    ASSERT_TRUE(game.app().launchFinished());
    eng::Engine& e = game.engine();

    // The screen's own size, read before the design resolution took over the window size.
    EXPECT_EQ(ResolutionSize, c.frame);
    EXPECT_EQ(Device_Resosultion_Height, c.frame.height);
    ASSERT_NE(e.view(), nullptr);
    EXPECT_EQ(e.view()->name(), "My Game");
    // From here the window size is the canvas whatever the frame, so ResolutionSize could no
    // longer be read from it.
    EXPECT_EQ(e.getWinSize(), eng::Size(1024, 768));
    EXPECT_FLOAT_EQ(e.view()->scaleX(), c.kx);
    EXPECT_FLOAT_EQ(e.view()->scaleY(), c.ky);
    // The cast repeats the widening of a float sixtieth; a sixtieth computed in double differs in
    // its last digits and would fail the exact comparison.
    EXPECT_EQ(e.animationInterval(), static_cast<double>(1.0f / 60));
    EXPECT_EQ(e.audio().backgroundMusicVolume(), 0.5f);
    EXPECT_EQ(e.audio().effectsVolume(), 1.0f);
    EXPECT_TRUE(e.audio().isBackgroundMusicPlaying());

    game.frames();
    EXPECT_EQ(game.screenName(), "Quillby_LoadingScreen");
    // Volumes before the first screen; the music starts before the scene runs.
    const auto t = game.traceFrom(0, {"music", "effect volume", "scene"});
    // Guards the indexing below: with fewer than two lines, the unsigned t.size() - 2 would wrap
    // round.
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[0], "music volume 0.5");
    EXPECT_EQ(t[1], "effect volume 1");
    EXPECT_EQ(t.back(), "scene Quillby_LoadingScreen");
    EXPECT_EQ(t[t.size() - 2], "music play background4.mp3 loop");
    EXPECT_TRUE(game.test().trace().contains("0.000 scene Quillby_LoadingScreen"));
}

// 1920x1080 is the case with unequal factors, 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625, so it
// tells stretching by axis from one uniform scale.
INSTANTIATE_TEST_SUITE_P(Frames, StartUp,
                         ::testing::Values(FrameCase{{2048, 1536}, 2.0f, 2.0f},
                                           FrameCase{{1920, 1080}, 1.875f, 1.40625f},
                                           FrameCase{{1024, 768}, 1.0f, 1.0f}),
                         [](const auto& info) {
                             // The sizes are floats, and the cast drops the decimal point, which a
                             // test name may not contain.
                             return std::to_string(int(info.param.frame.width)) + "x" +
                                    std::to_string(int(info.param.frame.height));
                         });

TEST(StartUpView, AViewTheHostProvidesIsKept) {
    Game game({1920, 1080}, {}, false);
    // Set before launching, because launchFinished creates its own view only when the engine has
    // none.
    game.engine().setView(game.engine().createView("host view"));
    ASSERT_TRUE(game.app().launchFinished());
    EXPECT_EQ(game.engine().view()->name(), "host view");
    EXPECT_EQ(ResolutionSize, eng::Size(1920, 1080));
}

TEST(Lifecycle, BackgroundStopsTheLoopAndForegroundRestartsItTouchingNothingElse) {
    Game game({2048, 1536});
    game.frames();
    eng::Node* screen = game.screen();
    eng::Node* tile = game.screen<Level_Screen>()->fridgeTile();
    // A value other than the initial 0, so that a reset on the way back would show.
    LEVEL_NO = 2;

    const size_t mark = game.traceSize();
    game.app().enteredBackground();
    EXPECT_FALSE(game.engine().isAnimating());
    // Sampled after the stop, so the two seconds that follow must leave it exactly equal.
    const float scale = tile->getScaleX();
    game.seconds(2);
    EXPECT_EQ(tile->getScaleX(), scale);  // no action ran
    game.app().willEnterForeground();
    EXPECT_TRUE(game.engine().isAnimating());
    game.frames(10);
    EXPECT_NE(tile->getScaleX(), scale);

    // Only the loop: no music or effect call, the same screen, the variables as they were.
    EXPECT_EQ(game.traceFrom(mark, {"music", "effect", "scene", "host"}).size(), 0u);
    EXPECT_EQ(game.traceFrom(mark, {"loop"}), (std::vector<std::string>{"loop stop", "loop start"}));
    EXPECT_EQ(game.screen(), screen);
    EXPECT_EQ(LEVEL_NO, 2);
    // Still the frame's height; reading the window again on return would give the canvas's 768.
    EXPECT_EQ(Device_Resosultion_Height, 1536);
}

TEST(Lifecycle, SurfaceAttributes) {
    Game game({1024, 768}, {}, false);
    const eng::SurfaceAttributes a = game.app().surfaceAttributes();
    EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisamplingCount}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}));
}

TEST(StartHook, LogsOneMainLineAndReplacesTheApplication) {
    Game game({1024, 768}, {}, false);
    eng::Application* first = game.app().launchFinished() ? platform::application() : nullptr;
    tidyhome_start();
    // GameApplication::start builds the new application before it clears the old one, so a
    // replacement made there cannot reuse the old address.
    EXPECT_NE(platform::application(), first);
    EXPECT_NE(dynamic_cast<GameApplication*>(platform::application()), nullptr);
    ASSERT_EQ(game.test().logLines().size(), 1u);
    EXPECT_EQ(game.test().logLines()[0].rfind("main ", 0), 0u);
}

// The host's three slots hold the application's host, or all are empty: never some of them.
TEST(StartHook, TheHostSlotsAreFilledAndEmptiedWithTheApplication) {
    Game game({1024, 768}, {}, false);
    // True only when all the slots are filled and the control slot holds this very host. The null
    // checks come first, so hostControl, which returns a reference, is asked last.
    auto filledBy = [](simhost::SimulatedHost* host) {
        return host && hostCalls() && platform::hostOverlay() && &platform::hostControl() == host;
    };
    simhost::SimulatedHost* first = simhost::installed();
    EXPECT_TRUE(filledBy(first));

    simhost::HostConfig other;
    // Sets the second host apart by its answer, since its address could repeat that of the
    // destroyed first one.
    other.iconAd = false;
    // This destroys the host that Game remembers, so from here on the test asks
    // simhost::installed() and not game.host().
    GameApplication::start(&other);
    EXPECT_TRUE(filledBy(simhost::installed()));
    EXPECT_EQ(simhost::installed()->isIconLoaded(), "NO");

    GameApplication::start(nullptr);  // as on a mobile host: no stand-in at all
    EXPECT_EQ(simhost::installed(), nullptr);
    EXPECT_EQ(hostCalls(), nullptr);
    EXPECT_EQ(platform::hostOverlay(), nullptr);
    EXPECT_NE(platform::application(), nullptr);

    // Fills the slots again, so that the clearing below has something to empty.
    GameApplication::start(&other);
    // Game's destructor clears once more, so clearing must also work on empty slots.
    platform::clearApplication();
    EXPECT_EQ(simhost::installed(), nullptr);
    EXPECT_EQ(hostCalls(), nullptr);
    EXPECT_EQ(platform::hostOverlay(), nullptr);
}

}  // namespace
