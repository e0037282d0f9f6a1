// The fridge level played end to end by scripts/fridge_level.script from launch through the level
// select, every task, the next button and the between-levels screen into the bathroom, over the
// generated pack, checked against fridge_level.trace.
// To accept a new trace after a deliberate change: TIDYHOME_UPDATE_TRACES=1 ./game_tests
#include <gtest/gtest.h>

#include "app/script_test_support.h"

namespace {

TEST(FridgeLevelScript, PlaysEveryTaskAndGoesOnThroughTheBetweenLevelsScreen) {
    eng::test::TempDir dir;
    platform::Options options = gametest::scriptOptions(dir);
    options.assets = TIDYHOME_PACK_DIR;
    platform::test::Script_Hooks hooks;
    // The fridge tile set 2; the between-levels screen moved it on.
    hooks.after = [] { EXPECT_EQ(LEVEL_NO, 3); };
    gametest::checkGameScript(options, "screens/fridge/scripts/fridge_level", hooks);
}

}  // namespace
