// The JNI side of the bridge against a stand-in Java VM: what it looks up, the arguments it
// passes, and that no class reference, text or pending exception is left behind.
#include "bridge/jni_host_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bridge/jni_text.h"
#include "bridge/pennant.h"

namespace {

// One stand-in VM at a time; its functions reach it through this pointer.
struct FakeJava {
    std::map<std::string, std::string> texts;  // "Class.name" of a text method -> its answer
    // Each entry also carries the signature after a space, as in "C.moreApps ()V".
    // getStaticMethodID compares the whole entry, while callStaticVoidMethodA matches only up to
    // that space.
    std::vector<std::string> voids;            // "Class.name" of each void method
    // Calls that reached a method, in order, with integer arguments appended:
    // "C.showRectangleBanner 4". Failed look-ups add nothing.
    std::vector<std::string> calls;
    int liveRefs = 0;      // class and string local references not yet deleted
    int liveChars = 0;     // UTF chars not yet released
    bool pending = false;  // a Java exception is pending
    // Stays set once raised, so clearing the exception later cannot hide a JNI call made too
    // early.
    bool callWithPending = false;
    // These three lists only grow, so a handle stays valid for the whole test, and looking up one
    // class twice gives two handles.
    std::vector<std::string> classes;  // index + 1 is the jclass
    std::vector<std::string> methods;  // index + 1 is the jmethodID
    std::vector<std::string> strings;  // index + 1 is the jstring
};
FakeJava* java = nullptr;

// Handles are the index plus one because the bridge reads a null handle as failure: index 0
// travels as 1. A null handle must not be passed in here, as it would wrap to the largest size_t.
template <class T>
size_t indexOf(T handle) {
    return reinterpret_cast<uintptr_t>(handle) - 1;
}
template <class T>
T handleOf(size_t i) {
    return reinterpret_cast<T>(i + 1);
}
void checkNotPending() {
    if (java->pending) java->callWithPending = true;
}

// A class exists when some registered method belongs to it. The dot added to the name makes it
// match in full, so "a/B" does not find "a/Bc.run".
jclass JNICALL findClass(JNIEnv*, const char* name) {
    checkNotPending();
    const std::string n = name;
    bool known = false;
    for (const auto& [k, v] : java->texts) known |= k.rfind(n + ".", 0) == 0;
    for (const auto& k : java->voids) known |= k.rfind(n + ".", 0) == 0;
    if (!known) {
        // As in a real VM, failure is a null result plus a pending exception. Unless the bridge
        // clears it, the next look-up or call trips checkNotPending.
        java->pending = true;  // NoClassDefFoundError
        return nullptr;
    }
    java->classes.push_back(n);
    ++java->liveRefs;
    return handleOf<jclass>(java->classes.size() - 1);
}

// Name and signature must both fit: text methods take no arguments and return a String, void
// methods must equal their registered entry. On a miss the class reference stays counted, so the
// bridge has to delete it itself.
jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* sig) {
    checkNotPending();
    const std::string key = java->classes[indexOf(cls)] + "." + name;
    const std::string s = sig;
    const bool isText = java->texts.count(key) && s == "()Ljava/lang/String;";
    bool isVoid = false;
    for (const auto& v : java->voids) isVoid |= v == key + " " + s;
    if (!isText && !isVoid) {
        java->pending = true;  // NoSuchMethodError
        return nullptr;
    }
    java->methods.push_back(key);
    return handleOf<jmethodID>(java->methods.size() - 1);
}

void JNICALL callStaticVoidMethodA(JNIEnv*, jclass, jmethodID m, const jvalue* args) {
    checkNotPending();
    std::string line = java->methods[indexOf(m)];
    // Finds the registered entry again, because the method handle leads only to "Class.name" and
    // the signature is needed to know how many arguments to read. The added space keeps "bannerAd"
    // from matching "bannerAdTop ()V".
    const std::string& v = [&]() -> const std::string& {
        for (const auto& e : java->voids)
            if (e.rfind(line + " ", 0) == 0) return e;
        static const std::string none;
        return none;
    }();
    // A jvalue array carries no length, so the count comes from the entry: "(I)V" gives one, "()V"
    // none. The whole entry is scanned, which relies on class and method names without a capital
    // I.
    const size_t n = std::count(v.begin(), v.end(), 'I');
    for (size_t i = 0; i < n; ++i) line += " " + std::to_string(args[i].i);
    java->calls.push_back(line);
}

// The C++ wrapper CallStaticObjectMethod packs its variable arguments and goes through the V slot
// of the table, so that is the slot to fake.
jobject JNICALL callStaticObjectMethodV(JNIEnv*, jclass, jmethodID m, va_list) {
    checkNotPending();
    const std::string key = java->methods[indexOf(m)];
    java->calls.push_back(key);
    java->strings.push_back(java->texts[key]);
    // The returned string is a local reference too; copyText is what brings this count back down.
    ++java->liveRefs;
    return handleOf<jstring>(java->strings.size() - 1);
}

const char* JNICALL getStringUTFChars(JNIEnv*, jstring s, jboolean*) {
    ++java->liveChars;
    return java->strings[indexOf(s)].c_str();
}
void JNICALL releaseStringUTFChars(JNIEnv*, jstring, const char*) {
    --java->liveChars;
}
// Counts UTF-16 units, not the bytes stored, so it agrees with what getStringRegion copies. The
// caller sizes its buffer from this.
jsize JNICALL getStringLength(JNIEnv*, jstring s) {
    return static_cast<jsize>(jnitext::utf8ToUtf16(java->strings[indexOf(s)]).size());
}
void JNICALL getStringRegion(JNIEnv*, jstring s, jsize start, jsize n, jchar* out) {
    const std::u16string units = jnitext::utf8ToUtf16(java->strings[indexOf(s)]);
    std::copy_n(units.begin() + start, n, reinterpret_cast<char16_t*>(out));
}
// Only the number of deletions is tracked, not which handle. A double delete leaves the count
// below zero, which fails the check for 0 just as a leak does.
void JNICALL deleteLocalRef(JNIEnv*, jobject) {
    --java->liveRefs;
}
jboolean JNICALL exceptionCheck(JNIEnv*) {
    return java->pending ? JNI_TRUE : JNI_FALSE;
}
void JNICALL exceptionClear(JNIEnv*) {
    java->pending = false;
}

// Slots not listed stay null, so a bridge change that uses another JNI function crashes here until
// a fake for it is added.
JNINativeInterface_ envTable() {
    JNINativeInterface_ t{};
    t.FindClass = findClass;
    t.GetStaticMethodID = getStaticMethodID;
    t.CallStaticVoidMethodA = callStaticVoidMethodA;
    t.CallStaticObjectMethodV = callStaticObjectMethodV;
    t.GetStringUTFChars = getStringUTFChars;
    t.ReleaseStringUTFChars = releaseStringUTFChars;
    t.GetStringLength = getStringLength;
    t.GetStringRegion = getStringRegion;
    t.DeleteLocalRef = deleteLocalRef;
    t.ExceptionCheck = exceptionCheck;
    t.ExceptionClear = exceptionClear;
    return t;
}

JNIEnv_ fakeEnv;
// Every thread counts as already attached, so the AttachCurrentThread branch of the bridge is not
// exercised.
jint JNICALL getEnv(JavaVM*, void** env, jint) {
    *env = &fakeEnv;
    return JNI_OK;
}

class Jni : public ::testing::Test {
protected:
    Jni() : table_(envTable()) {
        java = &java_;
        fakeEnv.functions = &table_;
        vmTable_ = JNIInvokeInterface_{};
        vmTable_.GetEnv = getEnv;
        vm_.functions = &vmTable_;
        // Pennant and AdSponsor are static and find their host through this global, so installing
        // calls_ is enough to route them to the fake VM.
        setHostCalls(&calls_);
    }
    ~Jni() override {
        // Uninstalled before the members go, since both globals point into this fixture.
        setHostCalls(nullptr);
        java = nullptr;
    }
    void leavesNothingBehind() {
        EXPECT_EQ(java_.liveRefs, 0);
        EXPECT_EQ(java_.liveChars, 0);
        EXPECT_FALSE(java_.pending);
        EXPECT_FALSE(java_.callWithPending);
    }

    FakeJava java_;
    JNINativeInterface_ table_;
    JNIInvokeInterface_ vmTable_;
    JavaVM vm_;
    // Built before the constructor body fills in vm_.functions. That works because JniHostCalls
    // just stores the pointer until its first call.
    JniHostCalls calls_{&vm_};
};

TEST_F(Jni, CallsReachTheHostWithTheirArgumentsAndReleaseEverything) {
    const std::string P = kPennantHostClass;
    java_.texts[P + ".bannerHeight"] = "90.5";
    java_.texts[P + ".isIconLoaded"] = "YES";
    java_.voids = {P + ".showRectangleBanner (I)V", P + ".bannerAdTop ()V",
                   std::string(kSponsorHostClass) + ".Review_Popup ()V"};

    // The integer extraction stops at the dot, so "90.5" reads as 90.
    EXPECT_EQ(Pennant::getBannerHeight(), 90);
    EXPECT_TRUE(Pennant::isIconADLoaded());
    Pennant::showRectangleBanner(4);
    Pennant::showBannerAdsTop();
    AdSponsor::RateGame();
    EXPECT_EQ(java_.calls, (std::vector<std::string>{P + ".bannerHeight", P + ".isIconLoaded",
                                                     P + ".showRectangleBanner 4", P + ".bannerAdTop",
                                                     std::string(kSponsorHostClass) + ".Review_Popup"}));
    leavesNothingBehind();
}

TEST_F(Jni, AMissingClassOrMethodClearsTheExceptionAndTheNextCallStillWorks) {
    const std::string P = kPennantHostClass;
    java_.voids = {P + ".moreApps ()V"};
    // The registered moreApps makes the class known, so this fails at the method step, after a
    // class reference was taken that must be deleted.
    EXPECT_EQ(Pennant::getBannerHeight(), 0);  // no such method on a known class
    AdSponsor::AppOpenMethod();                // no such class
    EXPECT_FALSE(Pennant::isInterstitalADLoaded());
    Pennant::showMoreApps();
    // Three failed look-ups left no trace, and the call after them went through.
    EXPECT_EQ(java_.calls, std::vector<std::string>{P + ".moreApps"});
    leavesNothingBehind();
}

}  // namespace
