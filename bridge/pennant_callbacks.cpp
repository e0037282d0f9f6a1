// What each rewarded-video event does to the game, run on the engine's main thread.
#include "bridge/pennant_callbacks.h"

#include <functional>

#include "bridge/pennant.h"
#include "engine/engine.h"

int32_t LockManage = 0;

namespace {

// Without an engine there is no main thread to run on, and no screen to tell: an event that
// comes after the game was destroyed (or before it exists) is dropped.
void onMainThread(std::function<void()> fn) {
    eng::Engine::postToCurrent(std::move(fn));
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardADLoaded(JNIEnv*, jobject) {
    onMainThread([] {
        LockManage = 1;
        if (pennantRewardListener) pennantRewardListener->onRewardAdLoaded();
    });
}

JNIEXPORT void JNICALL Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardAdFailedToLoad(JNIEnv*,
                                                                                               jobject) {
    onMainThread([] {
        // A video that loaded earlier is still there to be shown.
        LockManage = LockManage == 1 ? 1 : 0;
        if (pennantRewardListener) pennantRewardListener->onRewardAdFailedToLoad();
    });
}

JNIEXPORT void JNICALL Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnUserEarnedReward(JNIEnv*, jobject) {
    onMainThread([] {
        if (pennantRewardListener) pennantRewardListener->onUserEarnedReward();
    });
}

}  // extern "C"
