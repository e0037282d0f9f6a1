// The rewarded-video callbacks: their effect on LockManage and the listener, and the hand-over
// from the host's thread to the engine's main thread.
#include "bridge/pennant_callbacks.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/game_test_support.h"
#include "bridge/pennant.h"
#include "engine/test_support.h"

namespace {

enum Event { Loaded, Failed, Earned };

// Calls the entry points as the host would. Null arguments do because the entry points use
// neither. This only queues the event; nothing changes until engine_.stepFrames().
void raise(Event e) {
    switch (e) {
        case Loaded:
            Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardADLoaded(nullptr, nullptr);
            break;
        case Failed:
            Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardAdFailedToLoad(nullptr, nullptr);
            break;
        case Earned:
            Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnUserEarnedReward(nullptr, nullptr);
            break;
    }
}

struct Recorder : PennantRewardListener {
    std::vector<std::string> heard;
    std::vector<std::thread::id> threads;
    int lockSeen = -1;  // LockManage when the last event arrived
    // Takes no lock, which holds only while events are delivered on one thread. Reading LockManage
    // here shows whether it was written before the listener was told.
    void note(const char* what) {
        heard.push_back(what);
        threads.push_back(std::this_thread::get_id());
        lockSeen = LockManage;
    }
    void onRewardAdLoaded() override { note("loaded"); }
    void onRewardAdFailedToLoad() override { note("failed"); }
    void onUserEarnedReward() override { note("earned"); }
};

class Callbacks : public ::testing::Test {
protected:
    // LockManage and the listener pointer outlive a test, so the reset runs on both sides of each
    // one.
    ~Callbacks() override { gametest::resetGlobals(); }
    void SetUp() override { gametest::resetGlobals(); }
    // Events are posted to the current engine and dropped when there is none, so the tests need
    // one alive.
    eng::test::TestEngine engine_;
};

TEST_F(Callbacks, LockManageFollowsLoadsAndFailures) {
    // A failure after a load keeps 1, because the loaded video remains, while a failure alone
    // gives 0. Earning a reward leaves the value as it was.
    const std::pair<std::vector<Event>, int> cases[] = {
        {{Loaded}, 1},         {{Failed}, 0}, {{Loaded, Failed}, 1}, {{Loaded, Failed, Failed}, 1},
        {{Failed, Loaded}, 1}, {{Earned}, 0}, {{Loaded, Earned}, 1},
    };
    for (const auto& [events, expected] : cases) {
        // The cases share one engine and one global, so each starts from 0 by hand.
        LockManage = 0;
        for (Event e : events) raise(e);
        engine_.stepFrames();
        EXPECT_EQ(LockManage, expected) << events.size() << " events";
    }
}

TEST_F(Callbacks, TheListenerHearsEachEventAfterLockManageIsSet) {
    Recorder r;
    Pennant::setPennantRewardListener(&r);
    raise(Loaded);
    engine_.stepFrames();
    EXPECT_EQ(r.lockSeen, 1);
    raise(Failed);
    raise(Earned);
    engine_.stepFrames();
    EXPECT_EQ(r.heard, (std::vector<std::string>{"loaded", "failed", "earned"}));

    // Removed: nothing is heard, LockManage still moves.
    Pennant::removePennantRewardListener();
    // Back to 0, so that the 1 expected below can only come from the new load.
    LockManage = 0;
    raise(Loaded);
    raise(Earned);
    engine_.stepFrames();
    // Still the three from before: the listener is looked up when the event runs, and a null one
    // is skipped.
    EXPECT_EQ(r.heard.size(), 3u);
    EXPECT_EQ(LockManage, 1);
}

TEST_F(Callbacks, EventsFromAnotherThreadRunOnTheMainThreadAtTheNextFrame) {
    Recorder r;
    Pennant::setPennantRewardListener(&r);
    std::thread sdk([] {
        raise(Loaded);
        raise(Earned);
    });
    // Joined before checking, so both events are certainly posted and the unchanged state shows
    // that they wait for a frame.
    sdk.join();
    // Not yet: the game's state is only touched on the main thread, in a frame.
    EXPECT_EQ(LockManage, 0);
    EXPECT_TRUE(r.heard.empty());
    engine_.stepFrames();
    EXPECT_EQ(LockManage, 1);
    ASSERT_EQ(r.heard, (std::vector<std::string>{"loaded", "earned"}));
    // The listener ran on the thread that steps the frames, not on the one that raised the events.
    for (std::thread::id id : r.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(Callbacks, ManyThreadsAtOnceLoseNoEvent) {
    Recorder r;
    Pennant::setPennantRewardListener(&r);
    std::vector<std::thread> sdk;
    for (int i = 0; i < 8; ++i)
        sdk.emplace_back([] {
            // Eight threads with 50 events each make the 400 expected at the end.
            for (int k = 0; k < 50; ++k) raise(Earned);
        });
    // Frames run while the threads raise.
    for (int f = 0; f < 5; ++f) engine_.stepFrames();
    for (auto& t : sdk) t.join();
    // The earlier frames may have run before some events were posted. With all threads joined,
    // this last step picks up whatever is left.
    engine_.stepFrames();
    EXPECT_EQ(r.heard.size(), 400u);
}

}  // namespace
