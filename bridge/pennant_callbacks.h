// The three native entry points the host's rewarded-video class calls. They may be raised on
// any thread; each hands its work to the engine's main thread for the start of the next frame.
#pragma once

#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardADLoaded(JNIEnv* env,
                                                                                         jobject self);
JNIEXPORT void JNICALL Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardAdFailedToLoad(JNIEnv* env,
                                                                                               jobject self);
JNIEXPORT void JNICALL Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnUserEarnedReward(JNIEnv* env,
                                                                                           jobject self);
}
