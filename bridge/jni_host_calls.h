// The mobile host's side of the bridge: static Java methods reached through JNI.
#pragma once

#include <jni.h>

#include "bridge/host_calls.h"

class JniHostCalls : public HostCalls {
public:
    explicit JniHostCalls(JavaVM* vm) : vm_(vm) {}

    std::optional<HostMethod> findStaticMethod(const std::string& className, const std::string& name,
                                               const std::string& signature) override;
    void callStaticVoid(const HostMethod& m, std::span<const int32_t> args) override;
    HostText callStaticText(const HostMethod& m) override;
    std::string copyText(HostText text) override;
    void releaseClass(HostMethod& m) override;

private:
    // The calling thread's environment, attaching the thread when it is new to the VM.
    JNIEnv* env();
    JavaVM* vm_;
};

// The host calls JNI_OnLoad made for the VM that loaded the library; null before.
JniHostCalls* jniHostCalls();
