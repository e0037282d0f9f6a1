// The game's host calls in the browser: each goes to the page's host object (tidyhome.host in
// library_tidyhome.js), which a real web host replaces; by default it answers from the simulated
// host compiled in.
#pragma once

#include <string>
#include <vector>

#include "bridge/host_calls.h"

namespace web {

class WebHostCalls : public HostCalls {
public:
    std::optional<HostMethod> findStaticMethod(const std::string& className, const std::string& name,
                                               const std::string& signature) override;
    void callStaticVoid(const HostMethod& m, std::span<const int32_t> args) override;
    HostText callStaticText(const HostMethod& m) override;
    std::string copyText(HostText text) override;
    void releaseClass(HostMethod& m) override;

private:
    struct Method {
        std::string name, signature;
    };
    std::vector<Method> methods_;  // a method's handle is its place here, plus one
};

}  // namespace web
