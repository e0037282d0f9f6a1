// libFuzzer target: the script reader. What it accepts keeps its promises: times from 0 to a day
// that never decrease, line numbers that grow, and frames that follow the times.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/headless/script.h"
#include "platform/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto script = platform::parseScript(in, error);
    if (!script) {
        if (error.rfind("script:", 0) != 0) std::abort();  // every refusal names its line
        return 0;
    }
    if (!error.empty()) std::abort();
    double last = 0;
    int lastLine = 0;
    for (const platform::ScriptCommand& c : *script) {
        if (!(c.time >= last && c.time <= platform::kLongestRunSeconds)) std::abort();
        if (c.line <= lastLine) std::abort();
        if (platform::frameAt(c.time) < platform::frameAt(last)) std::abort();
        if (platform::frameAt(c.time) > 5184000) std::abort();
        last = c.time;
        lastLine = c.line;
    }
    return 0;
}
