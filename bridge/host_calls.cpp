// The installed host and the traced look-up, call and release steps.
#include "bridge/host_calls.h"

#include <set>

#include "engine/engine.h"

namespace {

// Keeps the one installed host and makes calls into it. callVoid and callText look the method up,
// trace the call, make it and release the class, in that order. Without a host they do nothing,
// and a missing method is passed over. The host is not owned here, so it must stay alive until
// setHostCalls replaces it or clears it with null.
HostCalls* installed = nullptr;
// Methods already reported missing for the installed host.
std::set<std::string> reported;

// Once per method and host, so that a host built without it is named without flooding the log.
void reportMissing(const char* className, const char* name, const char* signature) {
    std::string key = std::string(className) + "." + name + " " + signature;
    if (!reported.insert(key).second || !eng::Engine::hasCurrent()) return;
    eng::Engine::current().log("bridge", "the host has no method " + key + "; going on without it");
}

void traceCall(const char* name, const char* signature, std::span<const int32_t> args) {
    if (!eng::Engine::hasCurrent()) return;
    eng::Engine& engine = eng::Engine::current();
    // Checked before the line is built, so an untraced call builds no string. Method f, signature
    // (I)V and argument 40 give "host f (I)V 40".
    if (!engine.tracing()) return;
    std::string line = std::string("host ") + name + " " + signature;
    for (int32_t a : args) line += " " + std::to_string(a);
    engine.trace(line);
}

}  // namespace

void setHostCalls(HostCalls* calls) {
    installed = calls;
    // Missing methods belong to one host; a new one gets its own reports.
    reported.clear();
}
HostCalls* hostCalls() {
    return installed;
}

namespace hostcall {

void callVoid(const char* className, const char* name, const char* signature,
              std::initializer_list<int32_t> args) {
    if (!installed) return;
    std::optional<HostMethod> m = installed->findStaticMethod(className, name, signature);
    if (!m) {
        reportMissing(className, name, signature);
        return;
    }
    // The span points into the caller's argument list and is valid only during this call.
    const std::span<const int32_t> list(args.begin(), args.size());
    traceCall(name, signature, list);
    installed->callStaticVoid(*m, list);
    installed->releaseClass(*m);
}

std::optional<std::string> callText(const char* className, const char* name, const char* signature) {
    if (!installed) return std::nullopt;
    std::optional<HostMethod> m = installed->findStaticMethod(className, name, signature);
    if (!m) {
        reportMissing(className, name, signature);
        return std::nullopt;
    }
    traceCall(name, signature, {});
    // The text is copied before the class is released. An empty text is a real result; nullopt
    // means no host or no method.
    std::string text = installed->copyText(installed->callStaticText(*m));
    installed->releaseClass(*m);
    return text;
}

}  // namespace hostcall
