// The headless runtime: the virtual clock, when commands land, the touch path, dumps and how a
// run ends.
#include "platform/headless/headless_runtime.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/sprite.h"
#include "engine/test_support.h"

namespace platform {
namespace {

// Records what reaches it; builds a scene with one full-canvas listener and whatever the test adds.
class ProbeApp : public eng::Application {
public:
    // frame is the engine's own count when the callback ran, not the runtime's. location is in
    // canvas points, view in window pixels.
    struct Seen {
        char what;  // 'd'own, 'm'ove, 'u'p, 'k'ey, 'b'ackground, 'f'oreground
        uint64_t frame;
        eng::Vec2 location, view;
    };
    // Points into the fixture, because the application is gone by the time a test looks at the
    // results. It must be set before the launch, as the callbacks use it unchecked.
    std::vector<Seen>* seen = nullptr;
    std::function<void(eng::Layer&)> build;

    bool launchFinished() override {
        eng::Engine& e = eng::Engine::current();
        auto view = e.createView("probe");
        view->setDesignResolution(1024, 768, eng::ResolutionPolicy::ExactFit);
        e.setView(std::move(view));
        auto scene = eng::Scene::create();
        eng::Layer* layer = scene->add(eng::Layer::create());
        auto l = std::make_unique<eng::TouchListener>();
        // Makes a callback with its letter fixed. The true it returns matters to onBegan; the
        // wrappers for onMoved and onEnded below drop it.
        auto record = [this, &e](char what) {
            return [this, &e, what](const eng::Touch& t) {
                seen->push_back({what, e.frames(), t.getLocation(), t.getLocationInView()});
                return true;
            };
        };
        l->onBegan = record('d');
        l->onMoved = [f = record('m')](const eng::Touch& t) { f(t); };
        l->onEnded = [f = record('u')](const eng::Touch& t) { f(t); };
        layer->addTouchListener(std::move(l));
        auto k = std::make_unique<eng::KeyListener>();
        k->onKeyReleased = [this, &e](eng::KeyCode) { seen->push_back({'k', e.frames(), {}, {}}); };
        layer->addKeyListener(std::move(k));
        // Runs before the scene starts, so the test's nodes are already there for a dump in frame
        // 0.
        if (build) build(*layer);
        e.runWithScene(std::move(scene));
        return true;
    }
    void enteredBackground() override { seen->push_back({'b', eng::Engine::current().frames(), {}, {}}); }
    void willEnterForeground() override { seen->push_back({'f', eng::Engine::current().frames(), {}, {}}); }
};

// Turns calls into short strings, so that a test can compare their order and arguments in one go.
class RecordingHost : public HostControl {
public:
    std::vector<std::string> calls;
    void setBannerHeight(int px) override { calls.push_back("banner " + std::to_string(px)); }
    void setInterstitialReady(bool r) override {
        calls.push_back(std::string("interstitial ") + (r ? "yes" : "no"));
    }
    void setIconAd(bool a) override { calls.push_back(std::string("icon ") + (a ? "yes" : "no")); }
    void reward(RewardEvent e) override {
        calls.push_back(std::string("reward ") + (e == RewardEvent::Loaded   ? "loaded"
                                                  : e == RewardEvent::Failed ? "failed"
                                                                             : "earned"));
    }
};

struct RunResult {
    int code;
    uint64_t frames;
    std::vector<std::string> trace;
    std::string errors;
};

// seen, build and host belong to the fixture and outlast a single run(), so a test that calls
// run() several times keeps adding to seen and host.calls.
struct HeadlessTest : ::testing::Test {
    eng::test::TempDir assets;
    Options options;
    std::vector<ProbeApp::Seen> seen;
    std::function<void(eng::Layer&)> build;
    RecordingHost host;

    HeadlessTest() {
        options.headless = true;
        options.assets = assets.path();
        // The settings file sits in the temporary folder, so tests neither read nor change the
        // player's own. With the fixed seed, runs are repeatable.
        options.settings = assets.file("settings");
        options.seed = 1;
    }

    // Plays a script in a fresh runtime and copies out what is left of it before the runtime goes.
    // A script that does not parse fails the test and is replaced by an empty one, so the empty
    // optional is not read.
    RunResult run(const std::string& scriptText) {
        std::string error;
        std::istringstream in(scriptText);
        auto script = parseScript(in, error);
        EXPECT_TRUE(script) << error;
        std::ostringstream trace, errors;
        HeadlessRuntime runtime(options, &trace, errors);
        // Has to come before run(), which looks at the start function to decide where the
        // application comes from.
        runtime.setStart([this] {
            auto app = std::make_unique<ProbeApp>();
            app->seen = &seen;
            app->build = build;
            return app;
        });
        runtime.setHost(&host);
        // Braces evaluate their items from left to right, so the run is over before frame() and
        // the error text are read. With parentheses that order would not be guaranteed.
        RunResult r{
            runtime.run(script ? *script : std::vector<ScriptCommand>{}), runtime.frame(), {}, errors.str()};
        std::istringstream lines(trace.str());
        for (std::string line; std::getline(lines, line);) r.trace.push_back(line);
        return r;
    }
};

// A time is rounded up to a frame: 0.01 s is 0.6 frames and lands in 1, 0.51 s is 30.6 and lands
// in 31. Time 0 lands in 1 as well, because frame 0 is the launch and takes no events.
TEST_F(HeadlessTest, TouchLandsInTheFrameAtOrAfterItsTime) {
    const RunResult r =
        run("at 0 down 1 1\nat 0.01 move 2 2\nat 0.1 move 3 3\nat 0.5 move 4 4\n"
            "at 0.51 up 5 5\nat 0.51 key back\n");
    ASSERT_EQ(r.code, 0) << r.errors;
    // Stops the test on a wrong count, since the loop below indexes expected by the size of seen.
    ASSERT_EQ(seen.size(), 6u);
    const std::pair<char, uint64_t> expected[] = {{'d', 1},  {'m', 1},  {'m', 6},
                                                  {'m', 30}, {'u', 31}, {'k', 31}};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].what, expected[i].first) << i;
        EXPECT_EQ(seen[i].frame, expected[i].second) << i;
    }
}

// Adding up 1/60 sixty thousand times would gather rounding errors; counting frames gives exactly
// 1000 * 60. The empty script alone would have ended after 60 frames, so this also shows --until
// lengthening a run.
TEST_F(HeadlessTest, AThousandSecondsAreExactlySixtyThousandFrames) {
    options.until = 1000;
    const RunResult r = run("");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.frames, 60000u);
    EXPECT_EQ(r.trace.back(), "1000.000 end");
}

TEST_F(HeadlessTest, TouchOnAWideWindowGoesThroughTheViewStretch) {
    options.windowWidth = 1920;
    options.windowHeight = 1080;
    const RunResult r = run("at 0.1 down 100 700\nat 0.2 up 1024 0\n");
    ASSERT_EQ(r.code, 0) << r.errors;
    ASSERT_EQ(seen.size(), 2u);
    // 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625, with the view's y pointing down.
    EXPECT_FLOAT_EQ(seen[0].view.x, 187.5f);
    // The canvas point is 768 - 700 = 68 below the top edge, and 68 * 1.40625 = 95.625.
    EXPECT_FLOAT_EQ(seen[0].view.y, 95.625f);
    // The location has been to view pixels and back in float, so it is compared with a tolerance.
    EXPECT_NEAR(seen[0].location.x, 100, 1e-3);
    EXPECT_NEAR(seen[0].location.y, 700, 1e-3);
    EXPECT_FLOAT_EQ(seen[1].view.x, 1920);
    // Canvas y = 0 is the bottom edge, which is the full window height in view pixels.
    EXPECT_FLOAT_EQ(seen[1].view.y, 1080);
    EXPECT_NEAR(seen[1].location.x, 1024, 1e-3);
    EXPECT_NEAR(seen[1].location.y, 0, 1e-3);
}

TEST_F(HeadlessTest, WhereTheRunEnds) {
    struct Case {
        const char* script;
        std::optional<double> until;
        uint64_t frames;
    };
    // A dump at 2 s falls in frame 120, and 60 more make 180. An --until of 0.25 s gives 15 and
    // the dump is never reached, while a quit at 0.2 s stops in frame 12, long before the 300 that
    // 5 s would allow.
    const Case cases[] = {
        {"", std::nullopt, 60},              // nothing to do: one second
        {"at 2 dump\n", std::nullopt, 180},  // one second after the last command
        {"at 0.5 quit\nat 3 dump\n", std::nullopt, 30},
        {"at 2 dump\n", 0.25, 15},  // --until wins over the script
        {"at 0.2 quit\n", 5.0, 12},
        {"at 0 quit\n", std::nullopt, 0},  // right after the launch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Assigned in all cases, also when empty, so that one case's limit does not carry over to
        // the next.
        options.until = c.until;
        const RunResult r = run(c.script);
        EXPECT_EQ(r.code, 0) << r.errors;
        EXPECT_EQ(r.frames, c.frames);
        char end[32];
        // The same format as the trace's own stamp, so 15 frames are expected to read "0.250 end".
        std::snprintf(end, sizeof end, "%.3f end", static_cast<double>(c.frames) / 60);
        EXPECT_EQ(r.trace.back(), end);
    }
}

// Half a second of 1/60 s steps is 30 frames. The script alone would keep going to frame 9 * 60 +
// 60 = 600, so stopping at 30 must come from the application.
TEST_F(HeadlessTest, RunEndsInTheFrameTheApplicationEnds) {
    build = [](eng::Layer& layer) {
        layer.scheduleOnce(
            "bye", [&layer](float) { layer.engine().end(); }, 0.5f);
    };
    const RunResult r = run("at 9 dump\n");
    EXPECT_EQ(r.frames, 30u);
    EXPECT_EQ(r.trace.back(), "0.500 end");
}

// Background and foreground go straight to the application before the engine steps. Touches are
// delivered inside the step, which is why a touch at 0.5 s is seen in frame 30 but a background in
// 29.
TEST_F(HeadlessTest, LifecycleAndHostCommandsReachTheirReceivers) {
    const RunResult r =
        run("at 0.5 background\nat 0.5 host banner-height 90\nat 1 foreground\n"
            "at 1 host interstitial-ready no\nat 1 host icon-ad yes\n"
            "at 1 host reward failed\nat 1 host reward earned\n");
    ASSERT_EQ(r.code, 0) << r.errors;
    ASSERT_EQ(seen.size(), 2u);
    // Handed over just before the frame they belong to, so the engine has run one frame less.
    EXPECT_EQ(seen[0].what, 'b');
    EXPECT_EQ(seen[0].frame, 29u);
    EXPECT_EQ(seen[1].what, 'f');
    EXPECT_EQ(seen[1].frame, 59u);
    // Comparing the whole list also checks that commands given for the same second keep their
    // order in the script.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"banner 90", "interstitial no", "icon yes",
                                                    "reward failed", "reward earned"}));
}

// b.png has z -1 and so comes before a.png with z 2, and its child follows it directly, one level
// deeper.
TEST_F(HeadlessTest, DumpListsTheRunningSceneInDrawingOrder) {
    eng::test::writePng(assets.file("a.png"), 10, 10);
    eng::test::writePng(assets.file("b.png"), 10, 10);
    build = [](eng::Layer& layer) {
        eng::Sprite* a = layer.add(eng::Sprite::create("a.png"), 2);
        // 12.345 is stored as a float slightly above that value and prints as 12.35. The tiny
        // negatives here and in the rotation must print without a minus sign.
        a->setPosition(12.345f, -0.001f);
        a->setRotation(-0.004f);
        a->setScale(0.5f, 2);
        a->setOpacity(128);
        eng::Sprite* b = layer.add(eng::Sprite::create("b.png"), -1);
        // Hides b.png alone: the dump shows a node's own flag, so the child inside it still reads
        // visible=1.
        b->setVisible(false);
        b->add(eng::Sprite::create("a.png"))->setPosition(1, 2);
    };
    const RunResult r = run("at 0 dump\nat 0 quit\n");
    ASSERT_EQ(r.code, 0) << r.errors;
    EXPECT_EQ(
        r.trace,
        (std::vector<std::string>{
            "0.000 scene Layer",
            "0.000 node 0 Scene - x=0.00 y=0.00 visible=1 opacity=255 rotation=0.00 scale=1.00,1.00 z=0",
            "0.000 node 1 Layer - x=0.00 y=0.00 visible=1 opacity=255 rotation=0.00 scale=1.00,1.00 z=0",
            "0.000 node 2 Sprite b.png x=0.00 y=0.00 visible=0 opacity=255 rotation=0.00 scale=1.00,1.00 "
            "z=-1",
            "0.000 node 3 Sprite a.png x=1.00 y=2.00 visible=1 opacity=255 rotation=0.00 scale=1.00,1.00 z=0",
            "0.000 node 2 Sprite a.png x=12.35 y=0.00 visible=1 opacity=128 rotation=0.00 scale=0.50,2.00 "
            "z=2",
            "0.000 end",
        }));
}

// The sprite is made during the launch, so the error text has to come from the exception that
// run() catches.
TEST_F(HeadlessTest, MissingAssetEndsTheRunNamingTheFile) {
    build = [](eng::Layer& layer) { layer.add(eng::Sprite::create("Bathroom_bg.png")); };
    const RunResult r = run("at 1 dump\n");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.errors.find("Bathroom_bg.png"), std::string::npos) << r.errors;
    // No trace at all is accepted too, since the run may fail before anything is written.
    EXPECT_TRUE(r.trace.empty() || r.trace.back().find(" end") == std::string::npos);
}

// The shot is due in frame 0.2 * 60 = 12, and the run must stop there instead of going on to the
// quit at 5 s. The message counts script lines from 1.
TEST_F(HeadlessTest, ShotThatCannotBeWrittenEndsTheRunNamingTheLine) {
    const RunResult r = run("at 0.1 dump\nat 0.2 shot /nonexistent-dir/out.png\nat 5 quit\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.errors.find("script:2: shot"), std::string::npos) << r.errors;
    EXPECT_EQ(r.frames, 12u);
}

}  // namespace
}  // namespace platform
