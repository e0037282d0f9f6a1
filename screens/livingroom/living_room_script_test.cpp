// The whole living-room level played by scripts/living_room.script through the headless runtime
// and the real start hook over the generated pack, checked against living_room.trace.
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

TEST(LivingRoomScript, CleaningThenDecorationWithALockOpenedByARewardedVideo) {
    eng::test::TempDir dir;
    platform::Options options;
    options.headless = true;
    options.settings = dir.file("settings");  // a first launch: every lock shut
    options.seed = 1;
    gametest::resetGlobals();
    platform::setProgramOptions(options);  // the start hook sets up the simulated host from it

    const std::string scripts = std::string(TIDYHOME_SOURCE_DIR) + "/screens/livingroom/scripts";
    std::ifstream scriptFile(scripts + "/living_room.script");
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

    const std::string expectedPath = scripts + "/living_room.trace";
    if (std::getenv("TIDYHOME_UPDATE_TRACES")) std::ofstream(expectedPath, std::ios::binary) << trace.str();
    EXPECT_EQ(trace.str(), readFile(expectedPath));
}

}  // namespace
