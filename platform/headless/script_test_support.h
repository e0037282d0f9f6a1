// Test helper: a script played through the headless runtime, its trace checked against the
// expected trace kept beside it (NAME.script and NAME.trace in one folder).
// To accept a new trace after a deliberate change, run the tests with TIDYHOME_UPDATE_TRACES=1.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/headless/headless_runtime.h"
#include "platform/headless/script.h"
#include "platform/options.h"

namespace platform::test {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Script_Hooks {
    // Sees the runtime before the run: a test's own start, say.
    std::function<void(HeadlessRuntime&)> before;
    // Runs after the script, while the runtime and its application still live: checks of the
    // state the run left behind.
    std::function<void()> after;
};

// Plays STEM.script with these options and expects a clean exit and a trace equal to STEM.trace.
inline void checkScript(const Options& options, const std::string& stem, const Script_Hooks& hooks = {}) {
    std::ifstream scriptFile(stem + ".script");
    ASSERT_TRUE(scriptFile) << "cannot read " << stem << ".script";
    std::string error;
    const auto script = parseScript(scriptFile, error);
    ASSERT_TRUE(script) << error;

    std::ostringstream trace, errors;
    int code;
    {
        HeadlessRuntime runtime(options, &trace, errors);
        if (hooks.before) hooks.before(runtime);
        code = runtime.run(*script);
        if (hooks.after) hooks.after();
    }
    ASSERT_EQ(code, 0) << errors.str();

    const std::string expected = stem + ".trace";
    if (std::getenv("TIDYHOME_UPDATE_TRACES")) std::ofstream(expected, std::ios::binary) << trace.str();
    EXPECT_EQ(trace.str(), readFile(expected));
}

}  // namespace platform::test
