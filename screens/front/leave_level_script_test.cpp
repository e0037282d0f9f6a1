// The level select and the leave-level popup played end to end by scripts/leave_level.script
// through the headless runtime and the real start hook, checked against leave_level.trace.
// To accept a new trace after a deliberate change: TIDYHOME_UPDATE_TRACES=1 ./game_tests
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/game_test_support.h"
#include "platform/headless/headless_runtime.h"
#include "platform/start_hook.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LeaveLevelScript, EveryTileOpensThePopupBothWaysAndReturns) {
    // Stand-in assets of fixed sizes, so that the trace does not follow the generated pack.
    eng::test::TempDir assets;
    for (const auto& [name, size] : gametest::shellImages())
        eng::test::writePng(assets.file(name), static_cast<int>(size.width), static_cast<int>(size.height));
    for (const char* s : gametest::kShellSounds) std::ofstream(assets.file(s)) << "stand-in";
    // The home screen's spray and dust on the way in: any effect that carries its own texture.
    const std::string sparkle = readFile(std::string(TIDYHOME_SOURCE_DIR) + "/engine/testdata/sparkle.plist");
    for (const char* p : {"spray.plist", "dust_new.plist"}) std::ofstream(assets.file(p)) << sparkle;
    // The levels that are built read the rest from the generated pack.
    gametest::addPackForTheRest(assets.path());

    platform::Options options;
    options.headless = true;
    options.assets = assets.path();
    options.settings = assets.file("settings");
    options.seed = 1;
    gametest::resetGlobals();
    platform::setProgramOptions(options);  // the start hook sets up the simulated host from it

    const std::string dir = std::string(TIDYHOME_SOURCE_DIR) + "/screens/front/scripts";
    std::ifstream scriptFile(dir + "/leave_level.script");
    std::string error;
    auto script = platform::parseScript(scriptFile, error);
    ASSERT_TRUE(script) << error;

    std::ostringstream trace, errors;
    int code;
    {
        platform::HeadlessRuntime runtime(options, &trace, errors);
        code = runtime.run(*script);
    }
    simhost::uninstall();
    gametest::resetGlobals();
    ASSERT_EQ(code, 0) << errors.str();

    const std::string expectedPath = dir + "/leave_level.trace";
    if (std::getenv("TIDYHOME_UPDATE_TRACES")) std::ofstream(expectedPath, std::ios::binary) << trace.str();
    EXPECT_EQ(trace.str(), readFile(expectedPath));
}

}  // namespace
