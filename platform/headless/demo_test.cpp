// The demo scene driven end to end by platform/demo/demo.script, checked against demo.trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/test_support.h"
#include "platform/headless/script_test_support.h"

namespace platform {
namespace {

// The demo's assets with fixed sizes, so that the trace does not follow the generated pack.
void writeDemoAssets(const eng::test::TempDir& dir) {
    eng::test::writePng(dir.file("home.png"), 1024, 768);
    for (const char* room : {"bathroom_level.png", "Fridge_level.png", "living_room_level.png"})
        eng::test::writePng(dir.file(room), 300, 220);
    eng::test::writePng(dir.file("progress_bar_star_pa.png"), 400, 40);
    eng::test::writePng(dir.file("level_button.png"), 160, 160);
    std::filesystem::copy_file(std::string(TIDYHOME_TEST_DATA) + "/sparkle.plist", dir.file("star.plist"));
    for (const char* f : {"background4.mp3", "bubble_pop.mp3", "tada_01.mp3", "button_press.mp3",
                          "win_contest_music.mp3", "arial.ttf"})
        std::ofstream(dir.file(f)) << "stand-in";
}

TEST(Demo, ScriptProducesTheExpectedTrace) {
    eng::test::TempDir assets;
    writeDemoAssets(assets);
    Options options;
    options.headless = true;
    options.assets = assets.path();
    options.settings = assets.file("settings");
    options.seed = 1;
    test::checkScript(options, std::string(TIDYHOME_DEMO_DIR) + "/demo");
}

}  // namespace
}  // namespace platform
