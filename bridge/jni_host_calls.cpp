// JNI look-up and calls of the host's static methods.
#include "bridge/jni_host_calls.h"

#include "bridge/jni_text.h"

namespace {

// A failed look-up leaves a Java exception pending; it must not reach the next JNI call.
void clearPending(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

JNIEnv* JniHostCalls::env() {
    if (!vm_) return nullptr;
    void* e = nullptr;
    if (vm_->GetEnv(&e, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(e);
    JNIEnv* attached = nullptr;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
    return attached;
}

std::optional<HostMethod> JniHostCalls::findStaticMethod(const std::string& className,
                                                         const std::string& name,
                                                         const std::string& signature) {
    JNIEnv* e = env();
    if (!e) return std::nullopt;
    jclass cls = e->FindClass(className.c_str());
    if (!cls) {
        clearPending(e);
        return std::nullopt;
    }
    jmethodID id = e->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    if (!id) {
        clearPending(e);
        e->DeleteLocalRef(cls);
        return std::nullopt;
    }
    return HostMethod{cls, reinterpret_cast<void*>(id)};
}

void JniHostCalls::callStaticVoid(const HostMethod& m, std::span<const int32_t> args) {
    JNIEnv* e = env();
    if (!e) return;
    // Every argument is a Java int; the signature says how many.
    jvalue values[4] = {};
    const size_t n = args.size() < 4 ? args.size() : 4;
    for (size_t i = 0; i < n; ++i) values[i].i = static_cast<jint>(args[i]);
    e->CallStaticVoidMethodA(static_cast<jclass>(m.classRef), reinterpret_cast<jmethodID>(m.methodId),
                             values);
    clearPending(e);
}

HostText JniHostCalls::callStaticText(const HostMethod& m) {
    JNIEnv* e = env();
    if (!e) return nullptr;
    jobject text =
        e->CallStaticObjectMethod(static_cast<jclass>(m.classRef), reinterpret_cast<jmethodID>(m.methodId));
    clearPending(e);
    return text;
}

std::string JniHostCalls::copyText(HostText text) {
    JNIEnv* e = env();
    if (!e || !text) return {};
    jstring s = static_cast<jstring>(text);
    std::string copy = jnitext::toUtf8(e, s);
    e->DeleteLocalRef(s);
    return copy;
}

void JniHostCalls::releaseClass(HostMethod& m) {
    JNIEnv* e = env();
    if (e && m.classRef) e->DeleteLocalRef(static_cast<jclass>(m.classRef));
    m.classRef = nullptr;
}

namespace {
JniHostCalls* loaded = nullptr;
}  // namespace

JniHostCalls* jniHostCalls() {
    return loaded;
}

// The mobile host loads the native library first; from then on the bridge reaches it through JNI.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    static JniHostCalls calls(vm);
    loaded = &calls;
    setHostCalls(&calls);
    return JNI_VERSION_1_6;
}
