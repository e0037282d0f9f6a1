// The script reader: strict, so that a typo stops the run instead of silently doing nothing.
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/float_text.h"
#include "platform/options.h"

namespace platform {

namespace {

using Kind = ScriptCommand::Kind;

// Accepts a word only if it is a number to its last character: "12x" stops early at the x and
// fails. The last test keeps out infinity and not-a-number, which would slip through the range
// checks of the callers.
bool number(const std::string& s, double& out) {
    if (s.empty() || s.front() == '+') return false;
    auto [end, ec] = eng::readDouble(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// "4.5" fails because reading stops at the point, and a number too large for int fails through ec.
// A minus sign is accepted, so the caller has to check the range.
bool integer(const std::string& s, int& out) {
    if (s.empty() || s.front() == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

enum class LineRead { Line, End, TooLong };

// One line without its newline; stops at the limit rather than reading on (a device that never
// ends a line would otherwise take all the memory there is).
LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        const int c = buf ? buf->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts as a line; the next call then finds
            // nothing and reports End.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        // Tested before adding, so a line of exactly the limit passes and one more character
        // fails. The newline is not counted.
        if (line.size() == kLongestScriptLine) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

// The reason a line's words cannot be read, or empty when `cmd` was filled.
std::string readCommand(const std::vector<std::string>& w, ScriptCommand& cmd) {
    // w[0] is "at", w[1] the time; the command starts at w[2].
    const std::string& name = w[2];
    // Needs at least three words, which parseScript() checks first; with fewer the unsigned
    // subtraction would wrap round to a huge count.
    const size_t args = w.size() - 3;

    if (name == "down" || name == "move" || name == "up" || name == "cancel") {
        double x = 0, y = 0;
        // The count is tested first, so w[3] and w[4] exist when they are read. The returned text
        // completes the "expected ..." that fail() begins in parseScript(), as do the other
        // messages here.
        if (args != 2 || !number(w[3], x) || !number(w[4], y))
            return "'" + name + " X Y' with X and Y canvas points";
        cmd.kind = name == "down"   ? Kind::Down
                   : name == "move" ? Kind::Move
                   : name == "up"   ? Kind::Up
                                    : Kind::Cancel;
        cmd.x = static_cast<float>(x);
        cmd.y = static_cast<float>(y);
        return {};
    }
    if (name == "key") {
        if (args != 1 || w[3] != "back") return "'key back'";
        cmd.kind = Kind::KeyBack;
        return {};
    }
    if (name == "background" || name == "foreground" || name == "dump" || name == "quit") {
        if (args != 0) return "the end of the line after '" + name + "'";
        cmd.kind = name == "background"   ? Kind::Background
                   : name == "foreground" ? Kind::Foreground
                   : name == "dump"       ? Kind::Dump
                                          : Kind::Quit;
        return {};
    }
    if (name == "shot") {
        if (args != 1) return "'shot FILE' with one file name";
        cmd.kind = Kind::Shot;
        cmd.text = w[3];
        return {};
    }
    if (name == "host") {
        // A missing word becomes an empty string, so a bare "host" matches none of the names and
        // reaches the message listing them all.
        const std::string what = args >= 1 ? w[3] : "";
        const std::string value = args == 2 ? w[4] : "";
        if (what == "banner-height") {
            // args includes the setting's name, so 2 means the name and one value.
            if (args != 2 || !integer(value, cmd.number) || cmd.number < 0)
                return "'host banner-height N' with N pixels, 0 or more";
            cmd.kind = Kind::HostBannerHeight;
            return {};
        }
        if (what == "interstitial-ready" || what == "icon-ad") {
            if (args != 2 || (value != "yes" && value != "no")) return "'host " + what + " yes|no'";
            cmd.kind = what == "icon-ad" ? Kind::HostIconAd : Kind::HostInterstitialReady;
            cmd.flag = value == "yes";
            return {};
        }
        if (what == "reward") {
            if (args != 2 || (value != "loaded" && value != "failed" && value != "earned"))
                return "'host reward loaded|failed|earned'";
            cmd.kind = Kind::HostReward;
            cmd.text = value;
            return {};
        }
        if (what == "gate") {
            if (args != 2 || (value != "pass" && value != "fail")) return "'host gate pass|fail'";
            cmd.kind = Kind::HostGate;
            cmd.flag = value == "pass";
            return {};
        }
        return "'host banner-height N', 'host interstitial-ready yes|no', 'host icon-ad yes|no', "
               "'host reward loaded|failed|earned' or 'host gate pass|fail'";
    }
    return "a command (down, move, up, cancel, key, background, foreground, host, dump, shot, quit), not '" + name +
           "'";
}

}  // namespace

// Gives the first frame at or after t: 0.5 s is frame 30, and 0.51 s, being 30.6, is 31. The early
// return also keeps a negative time from being cast to an unsigned number.
uint64_t frameAt(double t) {
    if (t <= 0) return 0;
    // The slack absorbs decimal times that are not exact in binary (0.1 * 60 = 6.000000000000001)
    // and frame times written to a few decimals (0.016667 for 1/60).
    return static_cast<uint64_t>(std::ceil((t - kTimeSlackSeconds) * 60.0));
}

// Stops at the first mistake and returns nothing, with one message in error. A script that is
// empty or all comments is valid and gives an empty list.
std::optional<std::vector<ScriptCommand>> parseScript(std::istream& in, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::string raw;
    int lineNo = 0;
    double last = 0;
    for (;;) {
        const LineRead got = readLine(in, raw);
        if (got == LineRead::End) break;
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the file.
        ++lineNo;
        if (got == LineRead::TooLong) {
            error = "script:" + std::to_string(lineNo) + ": expected a line of at most " +
                    std::to_string(kLongestScriptLine) + " characters";
            return std::nullopt;
        }
        // A # starts a comment wherever it stands, and words are split at blanks, so a shot's file
        // name can contain neither.
        if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        auto fail = [&](const std::string& expected) {
            error = "script:" + std::to_string(lineNo) + ": expected " + expected;
            return std::nullopt;
        };
        if (w[0] != "at") return fail("'at T COMMAND', not '" + w[0] + "'");
        ScriptCommand cmd;
        cmd.line = lineNo;
        // The word count comes first so that "at" alone does not read past the end. cmd.time is
        // filled by number() before the range is tested.
        if (w.size() < 2 || !number(w[1], cmd.time) || cmd.time < 0 || cmd.time > kLongestRunSeconds)
            return fail("a time in seconds from 0 to 86400 after 'at'");
        // Equal times are allowed and keep their order, which lets several commands share a frame.
        // A decrease is refused because run() walks the list forward by time and takes the last
        // entry as the latest.
        if (cmd.time < last) {
            std::ostringstream prev;
            prev << last;
            return fail("a time of " + prev.str() + " s or later (times must not decrease)");
        }
        if (w.size() < 3) return fail("a command after the time");
        if (std::string why = readCommand(w, cmd); !why.empty()) return fail(why);
        last = cmd.time;
        commands.push_back(std::move(cmd));
    }
    if (in.bad()) {
        error = "script: cannot read past line " + std::to_string(lineNo);
        return std::nullopt;
    }
    return commands;
}

}  // namespace platform
