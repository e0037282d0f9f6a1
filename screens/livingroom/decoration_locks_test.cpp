// The decoration screen's locks over the generated pack: the badges at the start and after the
// lock step, the video offer brought in by a badge and closed, the rewarded video through the
// simulated host (loaded, failed, earned) opening a lock for good, and the listener registered by
// the watch button and removed by the reward, by the between-levels screen and by leaving.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "screens/livingroom/living_room_test_support.h"
#include "screens/livingroom/room_decoration_view.h"
#include "screens/scene_flow.h"

namespace {

using eng::Vec2;
using gametest::near;
using gametest::withoutIds;
using roomtest::Room_Game;
using roomtest::Room_Options;
using View = Room_Decoration_View;

Vec2 centre(const eng::Node& n) {
    return Room_Game::centreOf(n);
}

const char* const kKeys[] = {"Video2Key", "Video4Key", "Video6Key"};

struct Locks {
    // `loaded`: a rewarded video has loaded before the screen opens.
    explicit Locks(bool loaded, simhost::Rewarded host = simhost::Rewarded::None,
                   std::array<bool, 3> opened = {false, false, false})
        : game(Room_Options{.rewarded = host}) {
        for (size_t i = 0; i < 3; ++i)
            if (opened[i]) game.engine().settings().setBool(kKeys[i], true);
        if (loaded) videoLoaded();
        game.open(&roomDecorationScene);
        s = game.screen<View>();
        game.seconds(2.4);  // buttons and badges have slid in
    }
    void videoLoaded() {
        game.host().reward(platform::RewardEvent::Loaded);
        game.frames();
        ASSERT_EQ(LockManage, 1);
    }
    std::array<bool, 6> badges() const {
        std::array<bool, 6> v{};
        for (int32_t k = 1; k <= 6; ++k) v[static_cast<size_t>(k - 1)] = s->badge(k)->isVisible();
        return v;
    }
    void change(int32_t k) {
        game.tap(centre(*s->button(k)));
        game.seconds(0.5);
    }
    // The offer brought in by the badge of category k, standing after its 0.3 s.
    void offer(int32_t k) {
        game.tap(centre(*s->badge(k)));
        game.seconds(0.3);
    }
    void press(eng::Button* b) { game.tapCanvas(Room_Game::canvasCentreOf(*b)); }

    Room_Game game;
    View* s = nullptr;
};

struct Start_Case {
    const char* name;
    bool loaded;
    std::array<bool, 3> opened;
    std::array<bool, 6> badges;
};

class Badges_At_Start : public ::testing::TestWithParam<Start_Case> {};

TEST_P(Badges_At_Start, FollowTheLoadedVideoAndTheOpenedLocks) {
    const Start_Case c = GetParam();
    Locks l(c.loaded, simhost::Rewarded::None, c.opened);
    EXPECT_EQ(l.badges(), c.badges);
    // The locks' badges ride in beside their buttons; the others stay out of the canvas.
    for (int32_t k = 1; k <= 6; ++k) {
        const bool locked = k == View::kCurtain || k == View::kFrame || k == View::kSofa;
        EXPECT_TRUE(
            near(l.s->badge(k)->getPosition(), {locked ? 162.74f : -200, l.s->button(k)->getPositionY()}))
            << k;
        EXPECT_EQ(l.s->badge(k)->getLocalZOrder(), 10);
        if (locked) {
            EXPECT_FALSE(l.s->badge(k)->getBoundingBox().intersectsRect(l.s->button(k)->getBoundingBox()));
        }
    }
    EXPECT_EQ(l.s->lock(), View::kNoLock);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, Badges_At_Start,
    ::testing::Values(
        Start_Case{"noVideo", false, {false, false, false}, {false, false, true, false, true, false}},
        Start_Case{"video", true, {false, false, false}, {false, false, true, true, true, true}},
        Start_Case{"videoFrameOpened", true, {false, true, false}, {false, false, true, false, true, true}},
        Start_Case{"noVideoAllOpened", false, {true, true, true}, {false, false, true, false, true, false}}),
    [](const auto& info) { return info.param.name; });

struct Step_Case {
    const char* name;
    int32_t k;
    int32_t lock;
    bool loadedAfterStart;  // the video loads while the screen runs
    bool opened;
    bool badge;  // after the touch
};

class Lock_Step : public ::testing::TestWithParam<Step_Case> {};

TEST_P(Lock_Step, TouchingALockedCategoryNamesItsLockAndShowsItsBadgeOnlyWhileAVideoWaits) {
    const Step_Case c = GetParam();
    std::array<bool, 3> opened{};
    opened[static_cast<size_t>(c.lock - 1)] = c.opened;
    Locks l(false, simhost::Rewarded::None, opened);
    if (c.loadedAfterStart) l.videoLoaded();
    l.change(c.k);
    EXPECT_EQ(l.s->lock(), c.lock);
    EXPECT_EQ(l.s->badge(c.k)->isVisible(), c.badge);
    // The change goes on as for any category.
    EXPECT_EQ(l.s->choice(c.k), 1);

    // An unlocked category leaves the lock named.
    l.change(View::kCarpet);
    EXPECT_EQ(l.s->lock(), c.lock);
}

INSTANTIATE_TEST_SUITE_P(Locks, Lock_Step,
                         ::testing::Values(Step_Case{"curtainNoVideo", View::kCurtain, 1, false, false,
                                                     false},
                                           Step_Case{"curtainVideo", View::kCurtain, 1, true, false, true},
                                           Step_Case{"curtainOpened", View::kCurtain, 1, true, true, false},
                                           Step_Case{"frameVideo", View::kFrame, 2, true, false, true},
                                           Step_Case{"frameOpened", View::kFrame, 2, true, true, false},
                                           Step_Case{"sofaVideo", View::kSofa, 3, true, false, true},
                                           Step_Case{"sofaNoVideo", View::kSofa, 3, false, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST(Locks, ABadgeBringsTheOfferWhichHoldsTheRoomUntilClosed) {
    Locks l(true);
    View* s = l.s;
    // A hidden badge offers nothing.
    l.game.tap(centre(*s->badge(View::kCurtain)));
    EXPECT_FALSE(near(s->offer()->getPosition(), {0, 0}));

    l.offer(View::kSofa);
    EXPECT_EQ(s->lock(), View::kSofaLock);
    EXPECT_TRUE(near(s->offer()->getPosition(), {0, 0}));
    EXPECT_NEAR(s->offer()->getScaleX(), 1, 1e-4);
    EXPECT_TRUE(s->offer()->isVisible());
    // Its shade takes every touch: the buttons under it do nothing.
    l.change(View::kCarpet);
    l.game.tap(centre(*s->homeButton()));
    EXPECT_EQ(s->changes(), 0);
    EXPECT_EQ(open_check, 0);

    // Close, pressed twice within a second: one press counts.
    const size_t m = l.game.mark();
    l.press(s->closeButton());
    l.press(s->closeButton());
    EXPECT_EQ(withoutIds(l.game.since(m, {"effect", "host"})),
              (std::vector<std::string>{"effect play button_press.mp3 once"}));
    l.game.seconds(0.3);
    EXPECT_TRUE(near(s->offer()->getPosition(), {2000, 2000}));
    EXPECT_FALSE(s->offer()->isVisible());
    // Nothing of it catches touches any more; the lock stays shut.
    l.change(View::kCarpet);
    EXPECT_EQ(s->changes(), 1);
    EXPECT_EQ(pennantRewardListener, nullptr);
    EXPECT_TRUE(s->badge(View::kSofa)->isVisible());
}

TEST(Locks, AWatchedVideoOpensTheLockWhenTheHostReportsTheReward) {
    // The simulated host loads a video 2 s after start-up and plays it for 5 s.
    Room_Game game(Room_Options{.rewarded = simhost::Rewarded::Loaded});
    game.seconds(2.1);
    ASSERT_EQ(LockManage, 1);
    game.open(&roomDecorationScene);
    View* s = game.screen<View>();
    game.seconds(2.4);

    game.tap(centre(*s->button(View::kFrame)));
    game.seconds(0.5);
    ASSERT_TRUE(s->badge(View::kFrame)->isVisible());
    game.tap(centre(*s->badge(View::kFrame)));
    game.seconds(0.3);
    size_t m = game.mark();
    game.tapCanvas(Room_Game::canvasCentreOf(*s->watchButton()));
    EXPECT_EQ(withoutIds(game.since(m, {"effect", "host"})),
              (std::vector<std::string>{"effect play button_press.mp3 once", "host RewardVideoAD ()V"}));
    EXPECT_EQ(pennantRewardListener, static_cast<PennantRewardListener*>(s));
    EXPECT_TRUE(game.host().state().rewardPlaying);
    // Not before the video has been watched.
    EXPECT_TRUE(s->badge(View::kFrame)->isVisible());
    EXPECT_FALSE(game.engine().settings().getBool("Video4Key"));
    game.seconds(0.3);
    EXPECT_FALSE(s->offer()->isVisible());
    // Another lock named while the video plays does not take the reward.
    game.tap(centre(*s->button(View::kSofa)));
    EXPECT_EQ(s->lock(), View::kSofaLock);

    m = game.mark();
    game.seconds(4.7);
    EXPECT_EQ(game.since(m, {"setting"}), (std::vector<std::string>{"setting Video4Key true"}));
    EXPECT_FALSE(s->badge(View::kFrame)->isVisible());
    EXPECT_EQ(pennantRewardListener, nullptr);

    // From now on the frame shows no badge; the others are untouched.
    game.tap(centre(*s->button(View::kFrame)));
    game.seconds(0.5);
    EXPECT_FALSE(s->badge(View::kFrame)->isVisible());
    EXPECT_TRUE(s->badge(View::kSofa)->isVisible());
    EXPECT_FALSE(game.engine().settings().getBool("Video6Key"));
}

TEST(Locks, AFailedVideoOpensNothingUntilAReportedRewardComes) {
    Locks l(true, simhost::Rewarded::Failed);
    View* s = l.s;
    l.change(View::kCurtain);
    l.offer(View::kCurtain);
    size_t m = l.game.mark();
    l.press(s->watchButton());
    l.game.seconds(1.0);
    EXPECT_EQ(withoutIds(l.game.since(m, {"host", "setting"})),
              (std::vector<std::string>{"host RewardVideoAD ()V"}));
    EXPECT_EQ(LockManage, 1);  // the video loaded earlier is still there
    EXPECT_TRUE(s->badge(View::kCurtain)->isVisible());
    EXPECT_EQ(pennantRewardListener, static_cast<PennantRewardListener*>(s));

    m = l.game.mark();
    l.game.host().reward(platform::RewardEvent::Earned);
    l.game.frames();
    EXPECT_EQ(l.game.since(m, {"setting"}), (std::vector<std::string>{"setting Video2Key true"}));
    EXPECT_FALSE(s->badge(View::kCurtain)->isVisible());
    EXPECT_EQ(pennantRewardListener, nullptr);

    // A reward reported with no listener changes nothing.
    m = l.game.mark();
    l.game.host().reward(platform::RewardEvent::Earned);
    l.game.frames();
    EXPECT_TRUE(l.game.since(m, {"setting"}).empty());
}

struct Leave_Case {
    const char* name;
    bool next;  // else the leave-level popup's YES
    const char* to;
};

class Leaving_With_A_Video_Playing : public ::testing::TestWithParam<Leave_Case> {};

TEST_P(Leaving_With_A_Video_Playing, LeavesNoListenerBehind) {
    const Leave_Case c = GetParam();
    Locks l(true, simhost::Rewarded::Loaded);
    View* s = l.s;
    for (int32_t k = 1; k <= 6; ++k) l.change(k);
    l.offer(View::kSofa);
    l.press(s->watchButton());
    l.game.seconds(0.5);
    ASSERT_EQ(pennantRewardListener, static_cast<PennantRewardListener*>(s));

    if (c.next) {
        l.game.tap(centre(*s->next()));
    } else {
        l.game.backKey();
        ASSERT_EQ(l.game.popups().size(), 1u);
        l.game.tapCanvas(Room_Game::canvasCentreOf(*l.game.popups()[0]->yes()));
    }
    l.game.frames();
    EXPECT_EQ(l.game.screenName(), c.to);
    EXPECT_EQ(pennantRewardListener, nullptr);
    // The video ends on another screen: nothing is stored.
    const size_t m = l.game.mark();
    l.game.seconds(5.0);
    EXPECT_TRUE(l.game.since(m, {"setting"}).empty());
}

INSTANTIATE_TEST_SUITE_P(Locks, Leaving_With_A_Video_Playing,
                         ::testing::Values(Leave_Case{"next", true, "LoadingScreen_Morvel"},
                                           Leave_Case{"yes", false, "Level_Screen"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// One video at a time: an offer reopened during its own lock's video closes when the lock opens,
// and watch pressed while a video plays asks the host for nothing and moves no reward.
TEST(Locks, OneVideoAtATimeAndTheOfferClosesWhenItsLockOpens) {
    Room_Game game(Room_Options{.rewarded = simhost::Rewarded::Loaded});
    game.seconds(2.1);
    ASSERT_EQ(LockManage, 1);
    game.open(&roomDecorationScene);
    View* s = game.screen<View>();
    game.seconds(2.4);
    auto offer = [&](int32_t k) {
        game.tap(centre(*s->button(k)));
        game.seconds(0.5);
        game.tap(centre(*s->badge(k)));
        game.seconds(0.3);
    };
    auto watch = [&] {
        game.tapCanvas(Room_Game::canvasCentreOf(*s->watchButton()));
        game.seconds(1.1);  // past the wall item's one-second guard
    };
    offer(View::kFrame);
    size_t m = game.mark();
    watch();
    // The frame's offer again while its video plays, and the sofa's watch pressed meanwhile.
    offer(View::kSofa);
    watch();
    offer(View::kFrame);
    EXPECT_EQ(game.since(m, {"host RewardVideoAD"}).size(), 1u);
    EXPECT_TRUE(s->offer()->isVisible());

    game.seconds(3.0);  // the video ends with the reward
    EXPECT_TRUE(game.engine().settings().getBool("Video4Key"));
    EXPECT_FALSE(game.engine().settings().getBool("Video6Key"));
    game.seconds(0.4);
    EXPECT_FALSE(s->offer()->isVisible()) << "the offer stays up for a lock already open";
    EXPECT_TRUE(s->badge(View::kSofa)->isVisible());

    // Once the video is over, the sofa's own watch asks for a video of its own.
    game.seconds(2.0);
    offer(View::kSofa);
    m = game.mark();
    watch();
    EXPECT_EQ(game.since(m, {"host RewardVideoAD"}).size(), 1u);
}

}  // namespace
