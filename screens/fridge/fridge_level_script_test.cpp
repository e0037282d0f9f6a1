// The fridge level played end to end by scripts/fridge_level.script from launch through the level
// select, every task, the next button and the between-levels screen into the bathroom, over the
// generated pack, checked against fridge_level.trace.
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

TEST(FridgeLevelScript, PlaysEveryTaskAndGoesOnThroughTheBetweenLevelsScreen) {
    eng::test::TempDir dir;
    platform::Options options;
    options.headless = true;
    options.assets = TIDYHOME_PACK_DIR;
    options.settings = dir.file("settings");
    options.seed = 1;
    gametest::resetGlobals();
    platform::setProgramOptions(options);  // the start hook sets up the simulated host from it

    const std::string scripts = std::string(TIDYHOME_SOURCE_DIR) + "/screens/fridge/scripts";
    std::ifstream scriptFile(scripts + "/fridge_level.script");
    std::string error;
    auto script = platform::parseScript(scriptFile, error);
    ASSERT_TRUE(script) << error;

    std::ostringstream trace, errors;
    int code;
    {
        platform::HeadlessRuntime runtime(options, &trace, errors);
        code = runtime.run(*script);
        EXPECT_EQ(LEVEL_NO, 3);  // the fridge tile set 2; the between-levels screen moved it on
    }
    simhost::uninstall();
    gametest::resetGlobals();
    ASSERT_EQ(code, 0) << errors.str();

    const std::string expected = scripts + "/fridge_level.trace";
    if (std::getenv("TIDYHOME_UPDATE_TRACES")) std::ofstream(expected, std::ios::binary) << trace.str();
    EXPECT_EQ(trace.str(), readFile(expected));
}

}  // namespace
