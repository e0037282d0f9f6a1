// Node timers on the frame loop: first run, repeats, rescheduling, drift, and callbacks that
// change the timers they run among.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/test_support.h"

namespace eng {
namespace {

using test::TestEngine;

class TimerTest : public testing::Test {
protected:
    TimerTest() : scene_(t_.runEmptyScene()), node_(scene_->add(std::make_unique<Node>())) {}

    // A callback that records the frame it ran in.
    Node::TimerFn recorder(std::vector<uint64_t>& frames) {
        return [this, &frames](float) { frames.push_back(t_->frames()); };
    }

    TestEngine t_;
    Scene* scene_;
    Node* node_;
};

struct ScheduleCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<uint64_t> frames;  // frames the timer runs in within the first 100
};

TEST_F(TimerTest, FirstRunRepeatsAndEnd) {
    const ScheduleCase cases[] = {
        {"every half second", 0.5f, Node::kRepeatForever, 0, {30, 60, 90}},
        {"delay then interval, two repeats", 0.5f, 2, 0.2f, {12, 42, 72}},
        {"one repeat is two runs", 0.25f, 1, 0, {15, 30}},
        {"off-grid delay fires on the first frame after it", 1.0f, 0, 0.01f, {1}},
        {"no delay and no interval: the next frame", 0, 0, 0, {1}},
        {"every frame", 0, 3, 0, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        std::vector<uint64_t> ran;
        const uint64_t start = t_->frames();
        node_->schedule(
            c.name, [&](float) { ran.push_back(t_->frames() - start); }, c.interval, c.repeat, c.delay);
        t_.stepFrames(100);
        EXPECT_EQ(ran, c.frames) << c.name;
        node_->unscheduleAll();
    }
}

TEST_F(TimerTest, CallbackGetsTheElapsedTime) {
    std::vector<float> elapsed;
    node_->schedule(
        "e", [&](float dt) { elapsed.push_back(dt); }, 0.5f, 1, 0.25f);
    t_.stepSeconds(1);
    ASSERT_EQ(elapsed.size(), 2u);
    EXPECT_NEAR(elapsed[0], 0.25f, 1e-5f);
    EXPECT_NEAR(elapsed[1], 0.5f, 1e-5f);
}

TEST_F(TimerTest, HundredRunsOfPointSixEndSixtySecondsLaterToTheFrame) {
    t_.stepFrames(7);  // start off the whole second
    const uint64_t start = t_->frames();
    std::vector<uint64_t> ran;
    node_->schedule("tick", recorder(ran), 0.6f, 99);
    t_.stepSeconds(61);
    ASSERT_EQ(ran.size(), 100u);
    for (size_t i = 0; i < ran.size(); ++i) EXPECT_EQ(ran[i] - start, 36 * (i + 1)) << "run " << i;
    EXPECT_FALSE(node_->isScheduled("tick"));
}

TEST_F(TimerTest, ShortIntervalsCatchUpFromTheirDueTime) {
    int runs = 0;
    node_->schedule(
        "fast", [&](float) { ++runs; }, 0.01f);
    t_.stepSeconds(1);
    EXPECT_EQ(runs, 100);
}

TEST_F(TimerTest, ReschedulingKeepsThePendingRunAndChangesTheInterval) {
    std::vector<uint64_t> ran;
    int firstFnRuns = 0;
    node_->schedule(
        "s",
        [&](float f) {
            ++firstFnRuns;
            recorder(ran)(f);
        },
        1.0f);
    t_.stepFrames(30);
    // As the fridge's sponge does on every move: the second call must not push the run back.
    node_->schedule(
        "s", [](float) { ADD_FAILURE() << "the pending timer keeps its callback"; }, 0.25f);
    t_.stepFrames(60);
    EXPECT_EQ(ran, (std::vector<uint64_t>{60, 75, 90}));
    EXPECT_EQ(firstFnRuns, 3);
}

TEST_F(TimerTest, CallbacksChangeTimersSafely) {
    std::vector<std::string> log;
    node_->schedule(
        "self",
        [&](float) {
            log.push_back("self");
            node_->unschedule("self");
        },
        0.1f);
    node_->schedule(
        "killer",
        [&](float) {
            log.push_back("killer");
            node_->unschedule("victim");
            node_->scheduleOnce(
                "child", [&](float) { log.push_back("child@" + std::to_string(t_->frames())); }, 0);
        },
        0.1f, 0);
    node_->schedule(
        "victim", [&](float) { log.push_back("victim"); }, 0.1f);
    t_.stepSeconds(1);
    // Same-frame timers run in the order they were scheduled; the child waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "killer", "child@7"}));
    EXPECT_FALSE(node_->hasTimers());
}

TEST_F(TimerTest, UnscheduleAllFromInsideACallback) {
    int a = 0, b = 0;
    node_->schedule(
        "a",
        [&](float) {
            ++a;
            node_->unscheduleAll();
        },
        0.5f);
    node_->schedule(
        "b", [&](float) { ++b; }, 0.5f);
    t_.stepSeconds(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(TimerTest, NeverFiresInTheFrameItWasScheduledIn) {
    std::vector<uint64_t> ran;
    // Scheduled from a timer at frame 10 and due at once.
    node_->scheduleOnce(
        "outer", [&](float) { node_->scheduleOnce("inner", recorder(ran), 0); }, 10 / 60.0f);
    t_.stepFrames(20);
    EXPECT_EQ(ran, (std::vector<uint64_t>{11}));
}

TEST_F(TimerTest, GameTimeStandsStillWhilePausedOrStopped) {
    std::vector<uint64_t> ran;
    node_->schedule("t", recorder(ran), 1.0f);
    t_.stepFrames(30);
    t_->pause();
    t_.stepFrames(30);
    t_->resume();
    t_->stopAnimation();
    t_.stepFrames(15);
    t_->startAnimation();
    t_.stepFrames(60);
    // 1 s of game time passes at frame 30 + 30 (paused) + 15 (stopped) + 30.
    EXPECT_EQ(ran, (std::vector<uint64_t>{105}));
}

}  // namespace
}  // namespace eng
