// The installed host and the traced look-up, call and release steps.
#include "bridge/host_calls.h"

#include "engine/engine.h"

namespace {

HostCalls* installed = nullptr;

void traceCall(const char* name, const char* signature, std::span<const int32_t> args) {
    if (!eng::Engine::hasCurrent()) return;
    eng::Engine& engine = eng::Engine::current();
    if (!engine.tracing()) return;
    std::string line = std::string("host ") + name + " " + signature;
    for (int32_t a : args) line += " " + std::to_string(a);
    engine.trace(line);
}

}  // namespace

void setHostCalls(HostCalls* calls) {
    installed = calls;
}
HostCalls* hostCalls() {
    return installed;
}

namespace hostcall {

void callVoid(const char* className, const char* name, const char* signature,
              std::initializer_list<int32_t> args) {
    if (!installed) return;
    std::optional<HostMethod> m = installed->findStaticMethod(className, name, signature);
    if (!m) return;
    const std::span<const int32_t> list(args.begin(), args.size());
    traceCall(name, signature, list);
    installed->callStaticVoid(*m, list);
    installed->releaseClass(*m);
}

std::optional<std::string> callText(const char* className, const char* name, const char* signature) {
    if (!installed) return std::nullopt;
    std::optional<HostMethod> m = installed->findStaticMethod(className, name, signature);
    if (!m) return std::nullopt;
    traceCall(name, signature, {});
    std::string text = installed->copyText(installed->callStaticText(*m));
    installed->releaseClass(*m);
    return text;
}

}  // namespace hostcall
