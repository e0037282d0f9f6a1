// The bridge's host calls answered through a host's table of C functions (tidyhome.h).
#pragma once

#include "bridge/host_calls.h"
#include "platform/embed/tidyhome.h"

namespace platform {

class TableHostCalls : public HostCalls {
public:
    // A table with a missing function answers as a host without the method.
    explicit TableHostCalls(const tidyhome_host_calls& table) : table_(table) {}

    std::optional<HostMethod> findStaticMethod(const std::string& className, const std::string& name,
                                               const std::string& signature) override;
    void callStaticVoid(const HostMethod& m, std::span<const int32_t> args) override;
    HostText callStaticText(const HostMethod& m) override;
    std::string copyText(HostText text) override;
    void releaseClass(HostMethod& m) override;

private:
    tidyhome_host_calls table_;
};

}  // namespace platform
