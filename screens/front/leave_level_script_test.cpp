// The level select and the leave-level popup played end to end by scripts/leave_level.script
// through the headless runtime and the real start hook, checked against leave_level.trace.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/script_test_support.h"

namespace {

TEST(LeaveLevelScript, EveryTileOpensThePopupBothWaysAndReturns) {
    // Stand-in assets of fixed sizes, so that the trace does not follow the generated pack.
    eng::test::TempDir assets;
    for (const auto& [name, size] : gametest::shellImages())
        eng::test::writePng(assets.file(name), static_cast<int>(size.width), static_cast<int>(size.height));
    for (const char* s : gametest::kShellSounds) std::ofstream(assets.file(s)) << "stand-in";
    // The home screen's spray and dust on the way in: any effect that carries its own texture.
    const std::string sparkle =
        platform::test::readFile(std::string(TIDYHOME_SOURCE_DIR) + "/engine/testdata/sparkle.plist");
    for (const char* p : {"spray.plist", "dust_new.plist"}) std::ofstream(assets.file(p)) << sparkle;
    // The levels that are built read the rest from the generated pack.
    gametest::addPackForTheRest(assets.path());

    platform::Options options = gametest::scriptOptions(assets);
    options.assets = assets.path();
    gametest::checkGameScript(options, "screens/front/scripts/leave_level");
}

}  // namespace
