// The hand-over to the main thread under load: the engine's main-thread queue and the host's
// rewarded-video callbacks raised from several threads while frames run. Built and run under
// ThreadSanitizer by CI (make test-threads), where a race is a failure; plain builds check the
// counts and the order.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "bridge/pennant.h"
#include "bridge/pennant_callbacks.h"
#include "engine/test_support.h"

namespace {

constexpr int kThreads = 4;

// Frames run on this thread until every producer is through and the queue has been emptied once
// more after that.
template <class Producer>
void framesWhile(eng::test::TestEngine& engine, Producer produce) {
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            produce(t);
            running.fetch_sub(1);
        });
    while (running.load() > 0) engine.stepFrames();
    for (std::thread& th : threads) th.join();
    engine.stepFrames();
}

TEST(MainThreadQueue, EveryCallFromEveryThreadRunsOnceOnTheMainThreadInItsThreadsOrder) {
    eng::test::TestEngine engine;
    constexpr int kCalls = 2000;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // touched by the main thread only
    int offMain = 0;
    framesWhile(engine, [&](int t) {
        for (int i = 0; i < kCalls; ++i)
            engine->runOnMainThread([&, t, i] {
                if (std::this_thread::get_id() != main) ++offMain;
                seen[size_t(t)].push_back(i);
            });
    });
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[size_t(t)].size(), size_t(kCalls)) << "thread " << t;
        for (int i = 0; i < kCalls; ++i) ASSERT_EQ(seen[size_t(t)][size_t(i)], i) << "thread " << t;
    }
}

struct Counter : PennantRewardListener {
    std::thread::id main = std::this_thread::get_id();
    int loaded = 0, failed = 0, earned = 0, offMain = 0;
    void note(int& n) {
        ++n;
        if (std::this_thread::get_id() != main) ++offMain;
    }
    void onRewardAdLoaded() override { note(loaded); }
    void onRewardAdFailedToLoad() override { note(failed); }
    void onUserEarnedReward() override { note(earned); }
};

TEST(HostCallbacks, RaisedFromSeveralThreadsDuringFramesEachReachesTheListenerOnTheMainThread) {
    eng::test::TestEngine engine;
    Counter listener;
    Pennant::setPennantRewardListener(&listener);
    LockManage = 0;
    constexpr int kEach = 300;
    framesWhile(engine, [](int t) {
        for (int i = 0; i < kEach; ++i) switch ((i + t) % 3) {
                case 0:
                    Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardADLoaded(nullptr, nullptr);
                    break;
                case 1:
                    Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardAdFailedToLoad(nullptr, nullptr);
                    break;
                default:
                    Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnUserEarnedReward(nullptr, nullptr);
            }
    });
    Pennant::removePennantRewardListener();
    EXPECT_EQ(listener.loaded + listener.failed + listener.earned, kThreads * kEach);
    EXPECT_EQ(listener.loaded, kThreads * kEach / 3);
    EXPECT_EQ(listener.offMain, 0);
    EXPECT_EQ(LockManage, 1);  // a failure after a load leaves it loaded
    LockManage = 0;
}

}  // namespace
