// Reading scripts: every command form, comments, and the line number and expectation of errors.
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform {
namespace {

using Kind = ScriptCommand::Kind;

// Feeds short scripts as text to parseScript and compares the commands or the error message that
// come back, then checks frameAt against worked times. The parse helper wraps a string in a
// stream; the endless input brings its own stream buffer and calls parseScript directly. Each test
// owns its error string, and a message is compared only after a refused parse. Messages are
// compared whole, so rewording one in the parser means changing the tables here too.
std::optional<std::vector<ScriptCommand>> parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return parseScript(in, error);
}

TEST(Script, ReadsEveryCommandForm) {
    // The fields after time default to zero, false or empty, so a row lists only what its command
    // sets. The rest are still compared: "at 3 key back" must leave x, y, number, flag and text
    // untouched.
    struct Case {
        const char* line;
        Kind kind;
        double time;
        float x = 0, y = 0;
        int number = 0;
        bool flag = false;
        const char* text = "";
    };
    // Rows are filled by position, so the zeros in the "icon-ad yes" row stand for x, y and number
    // on the way to flag. Reordering the fields of Case would shift them.
    const Case cases[] = {
        {"at 0 down 10 20", Kind::Down, 0, 10, 20},
        {"at 1.5 move 512.5 -3", Kind::Move, 1.5, 512.5f, -3},
        {"  at 2   up 1024 768  ", Kind::Up, 2, 1024, 768},
        {"at 2.5 cancel 7 8", Kind::Cancel, 2.5, 7, 8},
        {"at 3 key back", Kind::KeyBack, 3},
        {"at 3 background", Kind::Background, 3},
        {"at 3 foreground # back again", Kind::Foreground, 3},
        {"at 4 host banner-height 90", Kind::HostBannerHeight, 4, 0, 0, 90},
        {"at 4 host interstitial-ready yes", Kind::HostInterstitialReady, 4, 0, 0, 0, true},
        {"at 4 host interstitial-ready no", Kind::HostInterstitialReady, 4},
        {"at 4 host icon-ad yes", Kind::HostIconAd, 4, 0, 0, 0, true},
        {"at 4 host reward earned", Kind::HostReward, 4, 0, 0, 0, false, "earned"},
        {"at 4 host gate pass", Kind::HostGate, 4, 0, 0, 0, true},
        {"at 4 host gate fail", Kind::HostGate, 4},
        {"at 5 dump", Kind::Dump, 5},
        {"at 5 shot out/home.png", Kind::Shot, 5, 0, 0, 0, false, "out/home.png"},
        {"at 6 quit", Kind::Quit, 6},
        {"at 86400 quit", Kind::Quit, 86400},  // a day, the longest run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto script = parse(std::string("# header\n\n") + c.line + "\n", error);
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->size(), 1u);
        const ScriptCommand& cmd = script->front();
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_EQ(cmd.line, 3);
        EXPECT_DOUBLE_EQ(cmd.time, c.time);
        EXPECT_FLOAT_EQ(cmd.x, c.x);
        EXPECT_FLOAT_EQ(cmd.y, c.y);
        EXPECT_EQ(cmd.number, c.number);
        EXPECT_EQ(cmd.flag, c.flag);
        EXPECT_EQ(cmd.text, c.text);
    }
}

TEST(Script, ErrorNamesTheLineAndWhatWasExpected) {
    // NaN has a row of its own because it compares false with both bounds, so a test for "below 0
    // or above 86400" would let it through. "at 0.5 dump" is refused only because the line placed
    // before it is at 1 s.
    const std::pair<const char*, const char*> cases[] = {
        {"down 1 2", "script:2: expected 'at T COMMAND', not 'down'"},
        {"at", "script:2: expected a time in seconds from 0 to 86400 after 'at'"},
        {"at soon dump", "script:2: expected a time in seconds from 0 to 86400 after 'at'"},
        {"at -1 dump", "script:2: expected a time in seconds from 0 to 86400 after 'at'"},
        {"at nan dump", "script:2: expected a time in seconds from 0 to 86400 after 'at'"},
        {"at 86400.01 dump", "script:2: expected a time in seconds from 0 to 86400 after 'at'"},
        {"at 1e300 dump", "script:2: expected a time in seconds from 0 to 86400 after 'at'"},
        {"at 1", "script:2: expected a command after the time"},
        {"at 0.5 dump", "script:2: expected a time of 1 s or later (times must not decrease)"},
        {"at 1 tap 3 4",
         "script:2: expected a command (down, move, up, cancel, key, background, foreground, "
         "host, dump, shot, quit), not 'tap'"},
        {"at 1 down 3", "script:2: expected 'down X Y' with X and Y canvas points"},
        {"at 1 move 3 4 5", "script:2: expected 'move X Y' with X and Y canvas points"},
        {"at 1 up x 4", "script:2: expected 'up X Y' with X and Y canvas points"},
        {"at 1 key home", "script:2: expected 'key back'"},
        {"at 1 quit now", "script:2: expected the end of the line after 'quit'"},
        {"at 1 shot", "script:2: expected 'shot FILE' with one file name"},
        {"at 1 host banner-height tall",
         "script:2: expected 'host banner-height N' with N pixels, 0 or more"},
        {"at 1 host banner-height -5", "script:2: expected 'host banner-height N' with N pixels, 0 or more"},
        {"at 1 host icon-ad maybe", "script:2: expected 'host icon-ad yes|no'"},
        {"at 1 host reward given", "script:2: expected 'host reward loaded|failed|earned'"},
        {"at 1 cancel 3", "script:2: expected 'cancel X Y' with X and Y canvas points"},
        {"at 1 host gate", "script:2: expected 'host gate pass|fail'"},
        {"at 1 host gate closed", "script:2: expected 'host gate pass|fail'"},
        {"at 1 host rate-us",
         "script:2: expected 'host banner-height N', 'host interstitial-ready yes|no', "
         "'host icon-ad yes|no', 'host reward loaded|failed|earned' or 'host gate pass|fail'"},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_FALSE(parse(std::string("at 1 dump\n") + line + "\nat 9 quit\n", error));
        EXPECT_EQ(error, expected);
    }
}

TEST(Script, KeepsOrderAndAllowsEqualTimes) {
    std::string error;
    auto script = parse("at 1 down 5 5\nat 1 up 5 5\n# done\nat 2.25 quit", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 3u);
    EXPECT_EQ((*script)[1].kind, Kind::Up);
    EXPECT_EQ((*script)[2].line, 4);
}

TEST(Script, ACommandBelongsToTheFirstFrameAtOrAfterItsTime) {
    // Times are rounded up to a frame: 0.51 s is 30.6 frames, so 31. The slack comes off first:
    // 0.016667 s is about 0.33 microseconds past frame 1 and would otherwise land on frame 2.
    const std::pair<double, uint64_t> cases[] = {
        {0, 0},    {0.001, 1}, {1.0 / 60, 1}, {0.017, 2},       {0.1, 6},
        {0.5, 30}, {0.51, 31}, {1000, 60000}, {86400, 5184000},
        // A frame's time written to six decimals is that frame; 5 microseconds later is the next.
        {0.016667, 1}, {1.0 / 60 + 4.9e-6, 1}, {1.0 / 60 + 5.1e-6, 2}, {0.033334, 2}, {1000.000004, 60000},
        {1000.0000051, 60001},
    };
    for (const auto& [t, frame] : cases) EXPECT_EQ(frameAt(t), frame) << "t=" << t;
}

// A device that never ends a line, as /dev/zero.
struct EndlessZeros : std::streambuf {
    char zeros[4096] = {};
    // The stream calls this whenever its buffer is used up. Rewinding to the start of the same
    // array supplies another 4096 zeros, and the returned 0 is the first of them, not the
    // end-of-file value, so the input never ends.
    int_type underflow() override {
        setg(zeros, zeros, zeros + sizeof zeros);
        return 0;
    }
};

TEST(Script, AnOverlongLineIsRefusedAtOnceWithItsNumber) {
    std::string error;
    // "at 1 dump " has 10 characters, so the padding makes the line exactly 4096 long without its
    // newline: the limit itself is allowed.
    EXPECT_TRUE(parse("at 1 dump " + std::string(kLongestScriptLine - 10, ' ') + "\n", error)) << error;
    // The second line is 4098 characters of comment. It is refused all the same, so the limit
    // holds for text that would otherwise be ignored.
    EXPECT_FALSE(parse("at 1 dump\n# " + std::string(kLongestScriptLine, 'x') + "\nat 2 quit\n", error));
    EXPECT_EQ(error, "script:2: expected a line of at most 4096 characters");

    EndlessZeros zeros;
    std::istream endless(&zeros);
    EXPECT_FALSE(parseScript(endless, error));
    EXPECT_EQ(error, "script:1: expected a line of at most 4096 characters");
}

}  // namespace
}  // namespace platform
