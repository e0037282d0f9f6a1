// Launch, the studio loading screen and the home screen played end to end by
// scripts/launch.script through the headless runtime and the real start hook over the generated
// pack, checked against launch.trace.
#include <gtest/gtest.h>

#include "app/script_test_support.h"

namespace {

TEST(LaunchScript, LoadingScreenThenTheHomeDemonstrationThenTheLevelSelect) {
    eng::test::TempDir dir;  // a first launch
    platform::Options options = gametest::scriptOptions(dir);
    options.interstitialNever = true;  // until the script says otherwise
    gametest::checkGameScript(options, "screens/front/scripts/launch");
}

}  // namespace
