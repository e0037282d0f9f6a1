// The command line: every option read into Options, and one line naming each kind of mistake.
#include "platform/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Puts a program name in front, as main() would receive it. The arguments are taken by value
// because argv needs writable strings that stay alive during the call.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "tidyhome");
    std::vector<char*> argv;
    // The loop variable must be a reference: a copy would be gone after its round and leave its
    // pointer dangling. For the same reason the program name is inserted before any pointer is
    // taken.
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// Mixes "--name value" with "--name=value", as both must work. A lone "-" has to pass as a value
// although it starts like an option, and 4294967295 is the largest seed that fits 32 bits.
TEST(Options, ReadsEveryOption) {
    std::string error;
    auto o = parse({"--headless",
                    "--script",
                    "-",
                    "--trace=out.trace",
                    "--settings",
                    "s",
                    "--seed",
                    "4294967295",
                    "--assets",
                    "pack",
                    "--window",
                    "1920x1080",
                    "--fullscreen",
                    "--until",
                    "12.5",
                    "--banner-height",
                    "90",
                    "--interstitial-ready-after",
                    "never",
                    "--icon-ad",
                    "no",
                    "--rewarded",
                    "failed",
                    "--stats",
                    "--version"},
                   error);
    // Stops here on a failure, because the checks below read through the optional.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->fullscreen && o->stats);
    EXPECT_EQ(o->script, "-");
    EXPECT_EQ(o->trace, "out.trace");
    EXPECT_EQ(o->settings, "s");
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_EQ(assetsDir(*o), "pack");
    EXPECT_EQ(o->windowWidth, 1920);
    EXPECT_EQ(o->windowHeight, 1080);
    EXPECT_EQ(o->until, 12.5);
    EXPECT_EQ(o->bannerHeight, 90);
    // "never" is kept as a flag of its own and the number of seconds stays empty; the second
    // command line below shows the reverse.
    EXPECT_TRUE(o->interstitialNever);
    EXPECT_FALSE(o->interstitialReadyAfter);
    EXPECT_FALSE(o->iconAd);
    EXPECT_EQ(o->rewarded, "failed");
    EXPECT_TRUE(o->version);

    // A separate command line, because --record is refused together with --headless. It also
    // checks the defaults: what the first call set, such as the 1920 width, must not show up here.
    o = parse({"--record=play.script", "--interstitial-ready-after", "2.5"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->record, "play.script");
    EXPECT_EQ(o->interstitialReadyAfter, 2.5);
    EXPECT_FALSE(o->interstitialNever);
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->windowWidth, 1024);
    EXPECT_FALSE(assetsDir(*o).empty());  // the compiled-in pack
}

// The values sit close to the limits: -1 and 4294967296 are the nearest whole numbers outside the
// seed's range, and 1e300 is a proper number but far beyond a day of seconds. A value that is
// absent ("--trace" style, last on the line) and one that is empty ("--trace=") get different
// messages. The final case puts a correct option first, to show that reading goes on to the
// mistake after it.
TEST(Options, MistakesAreNamedInOneLine) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frobnicate"}, "unknown argument '--frobnicate'"},
        {{"level2"}, "unknown argument 'level2'"},
        {{"--script"}, "--script needs a value"},
        {{"--trace="}, "--trace: expected a file name, not ''"},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"}, "--seed: expected a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--window", "1024"},
         "--window: expected WIDTHxHEIGHT in pixels, for example 1920x1080, not '1024'"},
        {{"--window", "0x768"},
         "--window: expected WIDTHxHEIGHT in pixels, for example 1920x1080, not '0x768'"},
        {{"--until", "soon"}, "--until: expected seconds from 0 to 86400, not 'soon'"},
        {{"--until", "-3"}, "--until: expected seconds from 0 to 86400, not '-3'"},
        {{"--until", "1e300"}, "--until: expected seconds from 0 to 86400, not '1e300'"},
        {{"--banner-height", "x"}, "--banner-height: expected a height in pixels, 0 or more, not 'x'"},
        {{"--interstitial-ready-after", "later"},
         "--interstitial-ready-after: expected seconds or 'never', not 'later'"},
        {{"--icon-ad", "maybe"}, "--icon-ad: expected yes or no, not 'maybe'"},
        {{"--rewarded", "earned"}, "--rewarded: expected loaded, failed or none, not 'earned'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--record"}, "--record needs a value"},
        {{"--record="}, "--record: expected a file name, not ''"},
        {{"--headless", "--record", "x"},
         "--record records what a player does in the window; a --headless run plays a script"},
        {{"--window=9x9", "--icon-ad"}, "--icon-ad needs a value"},
    };
    for (const auto& [args, expected] : cases) {
        // Names the first argument when a case fails, since all cases share the same checks.
        SCOPED_TRACE(args.front());
        // New for each case, so a message left from the previous one cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(parse(args, error));
        EXPECT_EQ(error, expected);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace platform
