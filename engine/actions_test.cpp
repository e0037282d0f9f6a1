// Actions on nodes stepped a frame (1/60 s) at a time: timing, leftover chaining and effects.
#include "engine/actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/test_support.h"

namespace eng {
namespace {

// Runs actions on nodes in a test engine that advances by whole frames, so what a test sees
// depends on frame counts and not on real time. A test gives an action to a node with runAction,
// steps with frames() and reads back position, rotation, opacity, texture or the number of running
// actions. The timing table feeds one parameterised test; other tests call start() and step() on
// an action themselves when they need a step size other than a frame or the returned leftover.
// Expected values are exact where an action must land on its target, and within a tolerance where
// floats are summed on the way.
class ActionTest : public testing::Test {
protected:
    // The unique_ptr hands the node to the scene; the tests keep a borrowed pointer that is good
    // while the scene holds the node.
    Node* newNode() { return scene_->add(std::make_unique<Node>()); }
    void frames(int n) { engine_.stepFrames(n); }
    // Looks at node_ alone; a test with further nodes asks them for their own count.
    bool running() const { return node_->numberOfRunningActions() > 0; }

    static test::TestEngineOptions options() {
        test::TestEngineOptions o;
        // Three different sizes, so that a sprite resized by a picture change would show: the
        // animate test expects 10 x 10 to stay after c.png, which is 30 x 30.
        o.images = {{"a.png", {10, 10}}, {"b.png", {20, 20}}, {"c.png", {30, 30}}};
        return o;
    }

    // Members are initialised in the order they are declared: the scene comes from the engine and
    // newNode() uses scene_, so these three lines must keep their order.
    test::TestEngine engine_{options()};
    Scene* scene_ = engine_.runEmptyScene();
    Node* node_ = newNode();
};

// A macro and not a function, so a failure is reported at the line of the test that used it. The
// node expression is evaluated twice, so it must have no side effects.
#define EXPECT_POS(node, ex, ey)                       \
    do {                                               \
        EXPECT_NEAR((node)->getPositionX(), ex, 1e-4); \
        EXPECT_NEAR((node)->getPositionY(), ey, 1e-4); \
    } while (0)

// --- timing at frame granularity ---------------------------------------------------------------

struct TimingCase {
    std::string name;
    // A factory, because the table is built before a test runs; the action itself is made inside
    // the test body.
    std::function<ActionPtr()> make;
    int endFrame;  // the frame in which the action finishes
    Vec2 end;      // node position then (from the origin)
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TimingCase. Failures then show the case name and not the raw bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionTiming : public ActionTest, public testing::WithParamInterface<TimingCase> {};

// Checks both sides of the last frame: still running after endFrame - 1 frames, finished after one
// more. For endFrame 1 the first call steps no frames, so the action has been started but not
// stepped.
TEST_P(ActionTiming, FinishesOnItsFrameAtItsEnd) {
    const TimingCase& c = GetParam();
    node_->runAction(c.make());
    frames(c.endFrame - 1);
    EXPECT_TRUE(running()) << "finished early";
    frames(1);
    EXPECT_FALSE(running()) << "not finished on frame " << c.endFrame;
    EXPECT_POS(node_, c.end.x, c.end.y);
}

INSTANTIATE_TEST_SUITE_P(
    Action, ActionTiming,
    testing::Values(TimingCase{"DelayThenMove",
                               [] {
                                   // 0.3 s + 1.0 s = 1.3 s, which is 78 frames.
                                   return seq(delay(0.3), moveBy(1.0, {100, 0}));
                               },
                               78,
                               {100, 0}},
                    TimingCase{"RepeatOfTwoMoves",
                               [] {
                                   // One run takes 1 s and moves by 20, so three runs take 180
                                   // frames and end at 60.
                                   return repeat(seq(moveBy(0.5, {10, 0}), moveBy(0.5, {10, 0})), 3);
                               },
                               180,
                               {60, 0}},
                    TimingCase{"NestedRepeats",
                               [] {
                                   // 2 * 3 = 6 moves of 0.25 s make 1.5 s, or 90 frames, and 6 * 4
                                   // = 24 in y.
                                   return repeat(repeat(moveBy(0.25, {0, 4}), 2), 3);
                               },
                               90,
                               {0, 24}},
                    TimingCase{"SpawnEndsWithItsLongestPart",
                               [] {
                                   // The move is over at frame 30, but the spawn counts as running
                                   // until the delay ends at frame 60.
                                   return together(moveBy(0.5, {30, 0}), delay(1.0));
                               },
                               60,
                               {30, 0}},
                    TimingCase{
                        "SpawnInsideSequence",
                        [] {
                            // The spawn lasts 0.5 s, its longer part, so the second move starts at
                            // frame 30 and ends at frame 60.
                            return seq(together(delay(0.2), moveBy(0.5, {0, 10})), moveBy(0.5, {20, 0}));
                        },
                        60,
                        {20, 10}},
                    TimingCase{"InstantsTakeNoTime",
                               [] {
                                   // The place overrides the 10 already moved, so the last move
                                   // goes from 50 to 60. The four instants add nothing to the two
                                   // half seconds.
                                   return seq(moveBy(0.5, {10, 0}), callFunc([] {}), place({50, 50}), hide(),
                                              show(), moveBy(0.5, {10, 0}));
                               },
                               60,
                               {60, 50}},
                    // Durations off the frame grid still add up because each step hands on its leftover.
                    TimingCase{"OffGridDurations",
                               [] {
                                   // 0.01 + 0.49 + 0.123 + 0.377 = 1 s. Rounding each part up to
                                   // whole frames would end it later than frame 60.
                                   return seq(delay(0.01), moveBy(0.49, {10, 0}), delay(0.123), delay(0.377));
                               },
                               60,
                               {10, 0}},
                    TimingCase{"RepeatOfInstantAndDelay",
                               [] {
                                   // Place sets an absolute position, so five runs still end at
                                   // (1, 1), after 5 * 0.1 s = 30 frames.
                                   return repeat(seq(place({1, 1}), delay(0.1)), 5);
                               },
                               30,
                               {1, 1}},
                    TimingCase{"EasedMoveKeepsItsDuration",
                               [] {
                                   return easeBackInOut(moveTo(0.3, {40, 0}));
                               },
                               18,
                               {40, 0}},
                    TimingCase{"ZeroDurationFinishesAtFirstStep",
                               [] {
                                   // Even with no time to spend, the move must apply its whole
                                   // distance, and both parts must finish within one step.
                                   return seq(moveBy(0, {7, 0}), delay(0));
                               },
                               1,
                               {7, 0}}),
    [](const testing::TestParamInfo<TimingCase>& i) { return i.param.name; });

// Summing double 1/60 s steps falls short of most durations by a hair; the action must still end
// on its frame.
TEST(ActionStep, EndsOnTheFrameItsDurationSaysDespiteRounding) {
    // For example 2.2 s must take 132 steps. If the end were tested by a plain comparison with the
    // sum, a shortfall in the last digits would cost a 133rd.
    for (double d : {0.1, 0.4, 0.5, 1.0, 1.5, 2.2, 3.5, 6.0}) {
        IntervalPtr a = delay(d);
        // A delay touches no node, so it can be started without one.
        a->start(nullptr);
        // Starts at 1 because the step that reports the end leaves the loop without being counted.
        int steps = 1;
        while (a->step(test::kFrame).running) ++steps;
        EXPECT_EQ(steps, int(std::lround(d * 60))) << d << " s";
    }
}

TEST_F(ActionTest, DelayedMoveLeavesThePositionAloneDuringTheDelay) {
    node_->setPosition(5, 5);
    node_->runAction(seq(delay(0.3), moveBy(1.0, {100, 0})));
    // 18 frames are exactly the 0.3 s of the delay, so this looks at the very border between delay
    // and move.
    frames(18);
    EXPECT_POS(node_, 5, 5);
    // Half of the 60 move frames: 5 + 50 = 55.
    frames(30);
    EXPECT_POS(node_, 55, 5);
}

// --- leftover chaining inside one step ---------------------------------------------------------

TEST_F(ActionTest, LeftoverOfAStepStartsTheNextPartInTheSameFrame) {
    bool fired = false;
    // The delay is shorter than a frame (about 0.0167 s), so the callback is due within the first
    // one.
    node_->runAction(seq(delay(0.01), callFunc([&] { fired = true; })));
    frames(1);
    EXPECT_TRUE(fired);

    // 1/60 s - 0.01 s of the first frame goes to the move: 600 * (1/60 - 0.01) = 4.
    Node* other = newNode();
    other->runAction(seq(delay(0.01), moveBy(1.0, {600, 0})));
    frames(1);
    EXPECT_NEAR(other->getPositionX(), 4.0, 1e-3);

    // A spawn hands on what its longest part left, not what its shortest left.
    Node* third = newNode();
    // The longer delay leaves 0.00667 s, a move of 4; counting from the shorter one would give 600
    // * (1/60 - 0.005) = 7.
    third->runAction(seq(together(delay(0.01), delay(0.005)), moveBy(1.0, {600, 0})));
    frames(1);
    EXPECT_NEAR(third->getPositionX(), 4.0, 1e-3);
}

TEST_F(ActionTest, RepeatRestartsItsInnerWithTheLeftover) {
    ActionPtr a = repeat(moveBy(0.5, {30, 0}), 2);
    // Stepped by hand, because steps of 0.3 s cross the border between runs and the StepResult is
    // needed.
    a->start(node_);
    // The move covers 60 a second. Step two spends 0.2 s to finish the first run at 30 and 0.1 s
    // in the second, giving 36; step four needs 0.1 s to reach 60.
    const float xs[] = {18, 36, 54, 60};
    for (int i = 0; i < 4; ++i) {
        const StepResult r = a->step(0.3);
        EXPECT_EQ(r.running, i < 3) << "step " << i;
        EXPECT_NEAR(node_->getPositionX(), xs[i], 1e-4) << "step " << i;
        if (i == 3) {
            // Four steps make 1.2 s and the two runs use 1.0 s, so 0.2 s is handed back.
            EXPECT_NEAR(r.leftover, 0.2, 1e-9);
        }
    }
}

TEST_F(ActionTest, InstantsRunAtTheirFirstStepAndRepeatsOfThemDoNotSpin) {
    int calls = 0;
    // A counted repeat of an instant uses no time, so all four runs fit in one frame.
    node_->runAction(repeat(callFunc([&] { ++calls; }), 4));
    frames(1);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(running());

    calls = 0;
    // An endless repeat of something that takes no time would never leave the step, so it makes
    // one run per frame: three frames, three calls.
    node_->runAction(repeatForever(callFunc([&] { ++calls; })));
    frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(running());
}

TEST_F(ActionTest, RepeatForeverBobsWithoutDrift) {
    // 317.11 has no exact float form, so a rounding error left behind by each cycle would add up
    // and show here.
    node_->setPosition(100, 317.11f);
    node_->runAction(repeatForever(seq(moveBy(0.5, {0, 20}), moveBy(0.5, {0, -20}))));
    node_->runAction(repeatForever(seq(scaleTo(0.5, 1.1f), scaleTo(0.5, 1.0f))));
    for (int cycle = 0; cycle < 100; ++cycle) {
        // A cycle is 60 frames; 15 of them are half of the upward move, or 10.
        frames(15);
        EXPECT_NEAR(node_->getPositionY(), 327.11, 1e-3) << "cycle " << cycle;
        frames(15);
        EXPECT_NEAR(node_->getPositionY(), 337.11, 1e-3) << "cycle " << cycle;
        EXPECT_NEAR(node_->getScaleX(), 1.1, 1e-5) << "cycle " << cycle;
        frames(30);
        // An assert, so that drift ends the test at its first cycle and does not report the
        // remaining ones too.
        ASSERT_NEAR(node_->getPositionY(), 317.11, 1e-3) << "cycle " << cycle;
        EXPECT_NEAR(node_->getScaleX(), 1.0, 1e-5) << "cycle " << cycle;
    }
    EXPECT_EQ(node_->numberOfRunningActions(), 2u);
}

// --- effects -------------------------------------------------------------------------------------

TEST_F(ActionTest, JumpFollowsItsArcsAndLandsExactlyOnTheTarget) {
    node_->setPosition(100, 50);
    // Each jump takes 60 frames, with height 4 * 40 * t * (1 - t) above the ground line, while x
    // moves evenly by 40 over the full 120 frames.
    node_->runAction(jumpBy(2.0, {40, 0}, 40, 2));
    frames(15);  // a quarter of the first jump: 40 * 4 * 0.25 * 0.75
    EXPECT_POS(node_, 105, 80);
    frames(15);  // its top
    EXPECT_POS(node_, 110, 90);
    frames(30);  // mid-duration: back on the ground between the two jumps
    EXPECT_POS(node_, 120, 50);
    frames(30);
    EXPECT_POS(node_, 130, 90);
    frames(30);
    // Compared exactly: the last step must set the target itself, not a sum that comes near it.
    EXPECT_EQ(node_->getPosition(), Vec2(140, 50));

    Node* other = newNode();
    other->setPosition(314.33f, -100);
    // Coordinates that floats cannot hold exactly, so start plus distance might miss the target in
    // the last digits.
    other->runAction(jumpTo(0.3, {532.97f, 611.63f}, 50, 1));
    frames(18);
    EXPECT_EQ(other->getPosition(), Vec2(532.97f, 611.63f));
}

TEST_F(ActionTest, RotateToTakesTheShortWayAndEndsOnTheTarget) {
    struct Case {
        float from, to, way;  // way: signed turn expected
    };
    const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {-5, 5, 10},     {5, -5, -10},
                          {0, 270, -90}, {750, 0, -30},  {170, -170, 20}, {0, 0, 0}};
    for (const Case& c : cases) {
        node_->setRotation(c.from);
        node_->runAction(rotateTo(1.0, c.to));
        frames(30);
        // The remainder folds the difference into -180 to 180, so it does not matter whether the
        // node stores 360 or 0 halfway from 350 to 10. For 750 to 0 the start equals 30, so half
        // the way is -15.
        const double half = std::remainder(double(node_->getRotation()) - c.from, 360.0);
        EXPECT_NEAR(half, c.way / 2, 1e-3) << c.from << " -> " << c.to;
        frames(30);
        // At the end the stored angle must be the number asked for, not the same direction with a
        // full turn added.
        EXPECT_EQ(node_->getRotation(), c.to) << c.from << " -> " << c.to;
    }

    // Turning by an amount goes all the way, however far.
    node_->setRotation(10);
    node_->runAction(rotateBy(1.0, -380));
    frames(30);
    // 10 - 190 = -180, and at the end 10 - 380 = -370: the stored angle is not wrapped.
    EXPECT_NEAR(node_->getRotation(), -180, 1e-3);
    frames(30);
    EXPECT_NEAR(node_->getRotation(), -370, 1e-4);
}

TEST_F(ActionTest, MovesAddUpWithADraggingFinger) {
    node_->runAction(moveBy(1.0, {60, 0}));
    frames(30);
    EXPECT_POS(node_, 30, 0);
    // The move adds its share to the position it finds, so from 35 the remaining 30 lead to 65.
    // Writing start plus progress would throw the drag away.
    node_->setPosition(35, 100);  // the finger drags it
    frames(30);
    EXPECT_POS(node_, 65, 100);

    // A finger moving it every frame while a move-to runs: both changes are kept.
    Node* other = newNode();
    other->runAction(moveTo(1.0, {100, 0}));
    for (int i = 0; i < 60; ++i) {
        // The outside change comes before each frame. Sixty of them raise y by 60, while x still
        // gets its full 100.
        other->setPosition(other->getPosition() + Vec2(0, 1));
        frames(1);
    }
    EXPECT_POS(other, 100, 60);
}

TEST_F(ActionTest, StoppingMovesLeavesEveryOtherActionRunning) {
    // At the stop this sequence is still in its delay; it must go all the same, because a move
    // waits inside its easing.
    node_->runAction(seq(delay(0.5), easeBackInOut(moveTo(1.0, {100, 0}))));
    // A jump moves the node, so the whole group goes, its scaling included.
    node_->runAction(together(jumpBy(1.0, {0, 0}, 10, 1), scaleTo(1.0, 2)));
    node_->runAction(repeatForever(seq(rotateTo(0.5, -5), rotateTo(0.5, 5))));
    // Place counts as a move too: left running, it would put the node at (5, 5) at frame 12.
    node_->runAction(seq(delay(0.2), place({5, 5})));
    Action* fade = node_->runAction(fadeTo(1.0, 0));
    fade->setTag(7);
    frames(6);
    node_->stopMoves();
    EXPECT_EQ(node_->numberOfRunningActions(), 2u);  // the rocking and the fade
    const Vec2 p = node_->getPosition();
    // Long enough for the fade, 66 frames in all, to reach 0, and for a surviving move to show.
    frames(60);
    EXPECT_POS(node_, p.x, p.y);
    EXPECT_NE(node_->getRotation(), 0);
    EXPECT_EQ(node_->getOpacity(), 0);

    // By tag: only the marked one goes.
    Node* other = newNode();
    other->runAction(fadeTo(1.0, 0))->setTag(3);
    other->runAction(moveBy(1.0, {60, 0}));
    other->stopActionsByTag(3);
    frames(60);
    // The fade was stopped before its first frame, so the opacity is untouched.
    EXPECT_EQ(other->getOpacity(), 255);
    EXPECT_POS(other, 60, 0);
}

TEST_F(ActionTest, TwoMovesOnOneNodeAddUp) {
    node_->setPosition(10, 10);
    node_->runAction(moveBy(1.0, {60, 0}));
    node_->runAction(moveTo(0.5, {10, 40}));  // its distance is fixed at its start: (0, 30)
    frames(30);
    // Half of the move-by adds 30 to x and the finished move-to adds 30 to y. An absolute move-to
    // would have pulled x back to 10.
    EXPECT_POS(node_, 40, 40);
    frames(30);
    EXPECT_POS(node_, 70, 40);
}

TEST_F(ActionTest, FadesRoundToTheNearestOpacity) {
    struct Case {
        std::function<IntervalPtr()> make;
        int from;
        int frame;  // of a 1 s fade
        int expected;
    };
    const Case cases[] = {
        {[] { return fadeIn(1.0); }, 0, 3, 13},      // 12.75
        {[] { return fadeIn(1.0); }, 0, 1, 4},       // 4.25
        {[] { return fadeTo(1.0, 100); }, 255, 40, 152},  // 151.67
        {[] { return fadeOut(1.0); }, 200, 20, 133},  // 133.33
        {[] { return fadeOut(1.0); }, 200, 60, 0},       {[] { return fadeIn(1.0); }, 30, 60, 255},
    };
    for (const Case& c : cases) {
        // A new node for each case, so no fade or opacity is carried over from the one before.
        Node* n = newNode();
        n->setOpacity(c.from);
        n->runAction(c.make());
        frames(c.frame);
        EXPECT_EQ(n->getOpacity(), c.expected) << "from " << c.from << " at frame " << c.frame;
    }
}

TEST_F(ActionTest, EasedMovesFollowTheirCurve) {
    node_->runAction(easeBackOut(moveTo(1.0, {100, 0})));
    // Halfway in time the curve is already past its end value, so the node must be beyond 100
    // before it settles there.
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 100 * easing::backOut(0.5), 1e-3);
    EXPECT_GT(node_->getPositionX(), 100);  // the overshoot
    frames(30);
    EXPECT_EQ(node_->getPositionX(), 100);

    // Rate 0: below the canvas for the whole 0.7 s, then at once at its place.
    Node* logo = newNode();
    logo->setPosition(512, -200);
    logo->runAction(easeOut(moveTo(0.7, {512, 470}), 0));
    // 0.7 s is 42 frames; the logo must not have moved by the 41st.
    frames(41);
    EXPECT_EQ(logo->getPosition(), Vec2(512, -200));
    frames(1);
    EXPECT_EQ(logo->getPosition(), Vec2(512, 470));
}

TEST_F(ActionTest, AnimateShowsEachFrameInTurnAndEndsOnTheLast) {
    Sprite* sprite = scene_->add(Sprite::create("a.png"));
    // Each picture gets 0.3 s, or 18 frames, so the action lasts 36.
    sprite->runAction(animate({"b.png", "c.png"}, 0.3));
    EXPECT_EQ(sprite->texture(), "b.png");  // the first picture at once
    frames(17);
    EXPECT_EQ(sprite->texture(), "b.png");
    frames(1);
    EXPECT_EQ(sprite->texture(), "c.png");
    EXPECT_TRUE(sprite->numberOfRunningActions() > 0);
    frames(18);
    EXPECT_FALSE(sprite->numberOfRunningActions() > 0);
    EXPECT_EQ(sprite->texture(), "c.png");
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));

    // Repeated, it starts again from its first picture.
    sprite->runAction(repeat(animate({"a.png", "b.png", "c.png"}, 0.1), 2));
    // One run is 3 * 6 = 18 frames. The first run ends on frame 18 and the second starts in the
    // same step, so a.png shows and not c.png.
    frames(18);
    EXPECT_EQ(sprite->texture(), "a.png");
    // Frame 35 is the last one before the end; c.png has been up since frame 30.
    frames(17);
    EXPECT_EQ(sprite->texture(), "c.png");
    EXPECT_TRUE(sprite->numberOfRunningActions() > 0);
    frames(1);
    EXPECT_EQ(sprite->texture(), "c.png");
    EXPECT_FALSE(sprite->numberOfRunningActions() > 0);

    // Frame changes land on their frame with double steps too.
    ActionPtr a = animate({"a.png", "b.png", "c.png"}, 0.1);
    a->start(sprite);
    for (int i = 1; i <= 18; ++i) {
        a->step(test::kFrame);
        // Each picture lasts six steps, so the changes fall on steps 6 and 12 even if the summed
        // steps come out a hair below 0.1 s.
        EXPECT_EQ(sprite->texture(), i < 6 ? "a.png" : i < 12 ? "b.png" : "c.png") << "step " << i;
    }

    // Nothing to show on a plain node, but it still takes its time.
    node_->runAction(seq(animate({"a.png", "b.png"}, 0.3), hide()));
    // Two pictures of 0.3 s take 36 frames, so the hide must come on the 36th.
    frames(35);
    EXPECT_TRUE(node_->isVisible());
    frames(1);
    EXPECT_FALSE(node_->isVisible());
}

// --- stopping and copying ------------------------------------------------------------------------

TEST_F(ActionTest, StopAllFromInsideItsOwnSequenceEndsEverythingWhereItIs) {
    node_->runAction(moveBy(1.0, {0, 60}));
    node_->runAction(seq(delay(0.01), callFunc([&] {
                             // The callback runs while its own sequence is being stepped, so the
                             // engine must cope with that action being stopped in the middle of
                             // its step.
                             node_->stopAllActions();
                             node_->runAction(scaleTo(0.5, 2.0f));
                         }),
                         moveBy(0.5, {30, 0})));
    frames(1);
    // The move after the call must not get the rest of the frame.
    EXPECT_EQ(node_->getPositionX(), 0);
    // Read back and not assumed: what matters is that y stays where the stop left it.
    const float y = node_->getPositionY();
    frames(60);
    EXPECT_EQ(node_->getPosition(), Vec2(0, y));
    EXPECT_EQ(node_->getScaleX(), 2.0f);  // what the callback started runs on
    EXPECT_FALSE(running());

    // Parts run together like separate actions: once one stops the node, the others do nothing more.
    Node* other = newNode();
    other->runAction(together(callFunc([&] { other->stopAllActions(); }), moveBy(1.0, {60, 0})));
    // The move comes after the call in the group, so it must get no time even in the frame of the
    // stop.
    frames(2);
    EXPECT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);

    // A repeat stopped from inside does not start another run.
    int calls = 0;
    Node* third = newNode();
    third->runAction(repeat(seq(callFunc([&] {
                                    ++calls;
                                    third->stopAllActions();
                                }),
                                delay(1.0)),
                            3));
    frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, CloneIsAFreshCopy) {
    Action* a = node_->runAction(seq(delay(0.2), moveBy(0.5, {10, 0})));
    frames(20);
    Node* other = newNode();
    // The original is 20 frames in, already past its 12-frame delay. The copy must start from the
    // beginning and take the full 0.7 s, 42 frames.
    other->runAction(a->clone());
    frames(41);
    EXPECT_GT(other->numberOfRunningActions(), 0u);
    frames(1);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    EXPECT_POS(other, 10, 0);
}

}  // namespace
}  // namespace eng
