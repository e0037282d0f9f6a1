// Test helper for the game's end-to-end scripts: the game launched by the real start hook on the
// headless runtime, a script from screens/*/scripts played, and its trace checked against the
// expected one beside it (platform/headless/script_test_support.h).
#pragma once

#include <string>

#include "app/game_test_support.h"
#include "engine/test_support.h"
#include "host/install.h"
#include "platform/headless/script_test_support.h"
#include "platform/options.h"
#include "platform/start_hook.h"

namespace gametest {

// A headless run with seed 1 whose settings file lives in `dir` (new: a first launch); the assets
// are the generated pack unless a test sets its own.
inline platform::Options scriptOptions(const eng::test::TempDir& dir) {
    platform::Options options;
    options.headless = true;
    options.settings = dir.file("settings");
    options.seed = 1;
    return options;
}

// Plays SOURCE/STEM.script (STEM relative to the repository, e.g. "screens/front/scripts/launch")
// and checks STEM.trace; the process-wide variables start and end at their start values, and the
// start hook sets up the simulated host from the options, as the program does.
inline void checkGameScript(const platform::Options& options, const std::string& stem,
                            const platform::test::Script_Hooks& hooks = {}) {
    resetGlobals();
    platform::setProgramOptions(options);
    platform::test::checkScript(options, std::string(TIDYHOME_SOURCE_DIR) + "/" + stem, hooks);
    resetGlobals();
}

}  // namespace gametest
