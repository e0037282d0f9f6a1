// The one way the game reaches the host, shaped like the mobile platform's bridge: look up a
// static method by class, name and signature; call it; copy a returned text; release the class.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

// A found static method. The handles belong to the implementation (JNI: a local class
// reference and a method id).
struct HostMethod {
    void* classRef = nullptr;
    void* methodId = nullptr;
};

// A text the host returned, still on the host's side until copied.
using HostText = void*;

class HostCalls {
public:
    virtual ~HostCalls() = default;
    // None when the class or the method does not exist.
    virtual std::optional<HostMethod> findStaticMethod(const std::string& className, const std::string& name,
                                                       const std::string& signature) = 0;
    virtual void callStaticVoid(const HostMethod& m, std::span<const int32_t> args) = 0;
    virtual HostText callStaticText(const HostMethod& m) = 0;
    // Copies the text into a game string and drops the host's handle; empty for none.
    virtual std::string copyText(HostText text) = 0;
    virtual void releaseClass(HostMethod& m) = 0;
};

// The host the game talks to; none until a runtime installs one (then every lookup fails).
void setHostCalls(HostCalls* calls);
HostCalls* hostCalls();

// The calling steps every bridge operation goes through. Each call the host receives is
// traced as "host NAME SIGNATURE ARGS...".
namespace hostcall {
// Nothing happens when the method cannot be found.
void callVoid(const char* className, const char* name, const char* signature,
              std::initializer_list<int32_t> args = {});
// None when the method cannot be found.
std::optional<std::string> callText(const char* className, const char* name, const char* signature);
}  // namespace hostcall
