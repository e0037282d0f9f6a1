// Test natives of com.tidyhome.test.BridgeProbe, in a library of their own: the bridge's JNI calls
// made many times in one native frame, and look-ups that fail, under a real VM.
#include <jni.h>

#include <string>
#include <vector>

#include "bridge/host_calls.h"
#include "bridge/jni_host_calls.h"
#include "bridge/jni_text.h"
#include "bridge/pennant.h"
#include "engine/engine.h"

extern "C" {

// Every kind of host call, `rounds` times over, without returning to Java in between; the sum of
// the banner heights.
JNIEXPORT jint JNICALL Java_com_tidyhome_test_BridgeProbe_callHost(JNIEnv*, jclass, jint rounds) {
    const eng::Engine engine;  // the icon's rectangle is reckoned on its frame
    setHostCalls(jniHostCalls());
    jint sum = 0;
    for (jint i = 0; i < rounds; ++i) {
        sum += Pennant::getBannerHeight();
        (void)Pennant::isIconADLoaded();
        Pennant::showIconAd(512, 384, 100, 100);
        Pennant::showRectangleBanner(4);
        AdSponsor::AppOpenMethod();
    }
    return sum;
}

// Looks each of `lookups` (class, name, signature, three at a time) up twice through the bridge;
// what the log said.
JNIEXPORT jobjectArray JNICALL Java_com_tidyhome_test_BridgeProbe_lookUp(JNIEnv* env, jclass,
                                                                         jobjectArray lookups) {
    std::vector<std::string> said;
    eng::EngineDesc desc;
    desc.log = [&said](const std::string& tag, const std::string& text) { said.push_back(tag + " " + text); };
    {
        eng::Engine engine(std::move(desc));
        setHostCalls(jniHostCalls());
        const jsize n = env->GetArrayLength(lookups);
        std::vector<std::string> words;
        for (jsize i = 0; i < n; ++i) {
            auto s = static_cast<jstring>(env->GetObjectArrayElement(lookups, i));
            words.push_back(jnitext::toUtf8(env, s));
            env->DeleteLocalRef(s);
        }
        for (int twice = 0; twice < 2; ++twice)
            for (size_t i = 0; i + 2 < words.size(); i += 3) {
                const std::string& signature = words[i + 2];
                if (signature.back() == 'V') {
                    hostcall::callVoid(words[i].c_str(), words[i + 1].c_str(), signature.c_str());
                } else {
                    (void)hostcall::callText(words[i].c_str(), words[i + 1].c_str(), signature.c_str());
                }
            }
    }
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(said.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (size_t i = 0; out && i < said.size(); ++i) {
        jstring s = jnitext::fromUtf8(env, said[i]);
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
        env->DeleteLocalRef(s);
    }
    return out;
}

}  // extern "C"
