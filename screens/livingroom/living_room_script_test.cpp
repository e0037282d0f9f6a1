// The whole living-room level played by scripts/living_room.script through the headless runtime
// and the real start hook over the generated pack, checked against living_room.trace.
#include <gtest/gtest.h>

#include "app/script_test_support.h"

namespace {

TEST(LivingRoomScript, CleaningThenDecorationWithALockOpenedByARewardedVideo) {
    eng::test::TempDir dir;  // a first launch: every lock shut
    gametest::checkGameScript(gametest::scriptOptions(dir), "screens/livingroom/scripts/living_room");
}

}  // namespace
