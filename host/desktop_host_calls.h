// The simulated host's side of the bridge: the host methods the game looks up, answered by the
// simulated host (the desktop and headless stand-in for the JNI calls).
#pragma once

#include "bridge/host_calls.h"
#include "host/simulated_host.h"

class DesktopHostCalls : public HostCalls {
public:
    explicit DesktopHostCalls(simhost::SimulatedHost& host) : host_(host) {}

    std::optional<HostMethod> findStaticMethod(const std::string& className, const std::string& name,
                                               const std::string& signature) override;
    void callStaticVoid(const HostMethod& m, std::span<const int32_t> args) override;
    HostText callStaticText(const HostMethod& m) override;
    std::string copyText(HostText text) override;
    void releaseClass(HostMethod& m) override;

    // Class references handed out and not yet released.
    int openClassRefs() const { return openClassRefs_; }

private:
    simhost::SimulatedHost& host_;
    int openClassRefs_ = 0;
};
