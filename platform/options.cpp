// Reads the program's command line into Options; one line naming the first problem on error.
#include "platform/options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <type_traits>

#include "engine/float_text.h"
#include "engine/settings.h"

#ifndef TIDYHOME_PACK_DIR
// Turns argv into Options and answers where the program's files are. Arguments walks the command
// line, and parseOptions offers each option to four readers in turn until one claims it. A reader
// must decide by name before it fetches a value, because fetching can move the walk on to the next
// argument. A refusal leaves its message in Arguments, from where parseOptions copies it to the
// caller and drops the half-filled Options. When an option is repeated, the last value wins.
#define TIDYHOME_PACK_DIR "assets/pack"
#endif
#ifndef TIDYHOME_VERSION
#define TIDYHOME_VERSION "0"
#endif

namespace platform {

namespace {

// True only when the whole text is one number that fits T: "12px" stops at the p and fails, and
// 4294967296 does not fit a uint32_t. A failed call may still have written out, as "12px" writes
// 12, so use out only after true.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    // from_chars already refuses a leading plus for whole numbers; testing it here holds the
    // floating-point branch to the same rule.
    if (s.empty() || s.front() == '+') return false;
    std::from_chars_result r;
    // Must stay a compile-time choice: with an ordinary if, both calls would have to compile for
    // every T.
    if constexpr (std::is_floating_point_v<T>) {
        r = eng::readDouble(s.data(), s.data() + s.size(), out);
    } else {
        r = std::from_chars(s.data(), s.data() + s.size(), out);
    }
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The finite test is there for infinity, which would pass the comparison with 0.
bool parseSeconds(std::string_view s, double& out) {
    return parseNumber(s, out) && std::isfinite(out) && out >= 0;
}

// Only --until has this cap. --interstitial-ready-after uses parseSeconds, so 100000 is accepted
// there and refused here.
bool parseRunSeconds(std::string_view s, double& out) {
    return parseSeconds(s, out) && out <= kLongestRunSeconds;
}

// Splits at the first x: "1920x1080" gives 1920 and 1080. In "1920x1080x2" the second part is
// "1080x2", which is not a whole number and is refused, as is an empty side. Both sides must be
// from 1 to 16384.
bool parseWindow(std::string_view s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    constexpr int kMax = 16384;
    return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w > 0 && h > 0 && w <= kMax &&
           h <= kMax;
}

// The arguments, one option at a time: its name and its value, from "--name=value" or from the
// next argument. Errors name the option as the user wrote it.
class Arguments {
public:
    Arguments(int argc, char** argv) : argc_(argc), argv_(argv) {}

    // The index starts at 0 and is raised before use, which skips the program's own name. A value
    // taken from the following argument has already moved the index, so it is not read again as an
    // option.
    bool next() {
        if (++i_ >= argc_) return false;
        name_ = argv_[i_];
        inline_ = false;
        if (name_.starts_with("--")) {
            // Only the first equals sign splits, so "--trace=a=b" names the file "a=b". Without
            // two leading dashes nothing is split.
            if (const size_t eq = name_.find('='); eq != std::string_view::npos) {
                value_ = name_.substr(eq + 1);
                name_ = name_.substr(0, eq);
                inline_ = true;
            }
        }
        return true;
    }
    std::string_view name() const { return name_; }
    // Keeps the "=value" part for the message about an unknown argument. Call it before value(),
    // which can move the index on to the value itself.
    std::string_view whole() const { return argv_[i_]; }

    // Call at most once per option, since a second call could swallow another argument. The next
    // argument is taken as it stands, even with a leading dash: "--banner-height -5" reaches the
    // range check, and "-" can name standard input.
    bool value(std::string_view& out) {
        if (inline_) {
            out = value_;
            return true;
        }
        if (i_ + 1 >= argc_) return fail(std::string(name_) + " needs a value");
        out = argv_[++i_];
        return true;
    }
    // Catches "--stats=1". In "--stats 1" the 1 becomes the next argument and is refused as
    // unknown.
    bool noValue() { return !inline_ || fail(std::string(name_) + " takes no value"); }
    bool bad(std::string_view v, const char* expected) {
        return fail(std::string(name_) + ": expected " + expected + ", not '" + std::string(v) + "'");
    }
    // Returns false so that a caller can record the message and refuse in one expression, as
    // done(a.bad(...)) does.
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    std::string error;

private:
    int argc_;
    char** argv_;
    int i_ = 0;
    // Views into argv, so they stay valid for the whole walk; Options keeps its own copies. value_
    // is left over from an earlier option unless inline_ is true.
    std::string_view name_, value_;
    bool inline_ = false;
};

// What reading one option came to: not this group's, read, or refused (the error is set).
enum class Read { NotMine, Done, Refused };

Read done(bool ok) {
    return ok ? Read::Done : Read::Refused;
}

Read readSwitch(Arguments& a, Options& o) {
    const std::string_view n = a.name();
    bool* field = n == "--help" || n == "-h" ? &o.help
                  : n == "--version"         ? &o.version
                  : n == "--headless"        ? &o.headless
                  : n == "--fullscreen"      ? &o.fullscreen
                  : n == "--stats"           ? &o.stats
                                             : nullptr;
    if (!field) return Read::NotMine;
    *field = true;
    // The switch is already set when a value is refused, which does no harm because parseOptions
    // then returns no Options.
    return done(a.noValue());
}

Read readFileName(Arguments& a, Options& o) {
    const std::string_view n = a.name();
    std::string* field = n == "--script"     ? &o.script
                         : n == "--trace"    ? &o.trace
                         : n == "--settings" ? &o.settings
                         : n == "--assets"   ? &o.assets
                         : n == "--record"   ? &o.record
                                             : nullptr;
    if (!field) return Read::NotMine;
    std::string_view v;
    if (!a.value(v)) return Read::Refused;
    // An empty name has to be refused because an empty string in Options means that the option was
    // not given: "--settings=" would quietly select the default file.
    if (v.empty()) return done(a.bad(v, "a file name"));
    *field = std::string(v);
    return Read::Done;
}

Read readRun(Arguments& a, Options& o) {
    const std::string_view n = a.name();
    if (n != "--seed" && n != "--window" && n != "--until") return Read::NotMine;
    std::string_view v;
    if (!a.value(v)) return Read::Refused;
    if (n == "--seed") {
        uint32_t seed = 0;
        if (!parseNumber(v, seed)) return done(a.bad(v, "a whole number from 0 to 4294967295"));
        o.seed = seed;
    } else if (n == "--window") {
        // Writes straight into Options, so a bad height can leave a new width behind; the refusal
        // discards both.
        if (!parseWindow(v, o.windowWidth, o.windowHeight))
            return done(a.bad(v, "WIDTHxHEIGHT in pixels, for example 1920x1080"));
    } else {
        double s = 0;
        if (!parseRunSeconds(v, s)) return done(a.bad(v, "seconds from 0 to 86400"));
        o.until = s;
    }
    return Read::Done;
}

Read readInterstitial(Arguments& a, std::string_view v, Options& o) {
    double s = 0;
    if (v == "never") {
        // Each branch undoes the other, so a time and "never" are not both in force after the
        // option is repeated.
        o.interstitialNever = true;
        o.interstitialReadyAfter.reset();
    } else if (parseSeconds(v, s)) {
        o.interstitialNever = false;
        o.interstitialReadyAfter = s;
    } else {
        return done(a.bad(v, "seconds or 'never'"));
    }
    return Read::Done;
}

Read readHost(Arguments& a, Options& o) {
    const std::string_view n = a.name();
    if (n != "--banner-height" && n != "--interstitial-ready-after" && n != "--icon-ad" && n != "--rewarded")
        return Read::NotMine;
    std::string_view v;
    if (!a.value(v)) return Read::Refused;
    if (n == "--banner-height") {
        int h = 0;
        if (!parseNumber(v, h) || h < 0) return done(a.bad(v, "a height in pixels, 0 or more"));
        o.bannerHeight = h;
    } else if (n == "--interstitial-ready-after") {
        // Passes on the value already fetched; fetching again could take the next argument.
        return readInterstitial(a, v, o);
    } else if (n == "--icon-ad") {
        if (v != "yes" && v != "no") return done(a.bad(v, "yes or no"));
        o.iconAd = v == "yes";
    } else {
        // Not the same words as a script's "host reward", which takes earned and has no none.
        if (v != "loaded" && v != "failed" && v != "none") return done(a.bad(v, "loaded, failed or none"));
        o.rewarded = std::string(v);
    }
    return Read::Done;
}

// The packs the program looks for, first found first: beside an installed program
// (PREFIX/bin/tidyhome reads PREFIX/share/tidyhome), then the one the build generated.
std::string installedPack() {
    // With an error code the file system calls report failure instead of throwing. Where
    // /proc/self/exe cannot be read, the result is empty and assetsDir goes on to the built-in
    // folder.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Drops the file name, then the bin folder: /usr/bin/tidyhome leads to /usr/share/tidyhome.
    const std::filesystem::path pack = exe.parent_path().parent_path() / "share" / "tidyhome";
    return std::filesystem::is_directory(pack, ec) ? pack.string() : std::string();
}

}  // namespace

std::string version() {
    return TIDYHOME_VERSION;
}

// The limits and defaults are written out by hand here, so keep them in step with the readers
// above and the initial values in Options.
std::string usage() {
    return "usage: tidyhome [--headless] [--script FILE] [--trace FILE] [--settings FILE] [--seed N]\n"
           "                [--assets DIR] [--window WxH] [--fullscreen] [--until SECONDS]\n"
           "                [--record FILE] [--banner-height N] [--interstitial-ready-after S|never]\n"
           "                [--icon-ad yes|no] [--rewarded loaded|failed|none] [--stats] [--version]\n"
           "                [--help]\n"
           "  --headless       no window and no sound, on a virtual clock of 1/60 s per frame\n"
           "  --script FILE    headless: commands to play (docs/scripting.md); - for standard input\n"
           "  --trace FILE     headless: write what happened, one event a line; - for standard output\n"
           "  --settings FILE  the settings file (default: $XDG_DATA_HOME/tidyhome/settings)\n"
           "  --seed N         random numbers from this seed (0 to 4294967295)\n"
           "  --assets DIR     the asset folder (default: the installed pack, else the generated one)\n"
           "  --window WxH     window size, or the headless frame size, in pixels (default 1024x768)\n"
           "  --fullscreen     desktop: fill the screen\n"
           "  --until SECONDS  headless: stop after this much virtual time (at most 86400)\n"
           "  --record FILE    desktop: write what the player does as a script that --headless\n"
           "                   --script FILE replays; F9 marks a moment in it\n"
           "  --banner-height N, --interstitial-ready-after S|never, --icon-ad yes|no,\n"
           "  --rewarded loaded|failed|none\n"
           "                   what the simulated host offers\n"
           "  --stats          at the end, per screen: frame times, draw calls, overdraw, memory\n"
           "  --version        print the version and stop\n";
}

std::string whereThingsAre(const Options& options) {
    std::string settings = options.settings.empty() ? eng::Settings::defaultPath() : options.settings;
    if (settings.empty()) settings = "none (no home folder): nothing is kept";
    // Asks assetsDir itself, so --help names the folder these options would really select.
    return "settings: " + settings + "\nasset pack: " + assetsDir(options) + "\n";
}

std::string assetsDir(const Options& options) {
    // A folder given by the user is returned without checking that it exists, so a mistyped one is
    // not silently replaced by another pack.
    if (!options.assets.empty()) return options.assets;
    if (std::string installed = installedPack(); !installed.empty()) return installed;
    // Also returned unchecked. The fallback "assets/pack" is relative, so it depends on the folder
    // the program is started from.
    return TIDYHOME_PACK_DIR;
}

// One option after another, each read by the group it belongs to.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    Arguments a(argc, argv);
    while (a.next()) {
        Read r = Read::NotMine;
        // The groups share no names, so their order does not affect the result.
        for (auto* group : {readSwitch, readFileName, readRun, readHost}) {
            r = group(a, o);
            if (r != Read::NotMine) break;
        }
        // r stays NotMine here, which the next test treats like a refusal, so both kinds of error
        // leave the same way.
        if (r == Read::NotMine) a.fail("unknown argument '" + std::string(a.whole()) + "'");
        if (r != Read::Done) {
            error = a.error;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options conflict in whichever order they are given.
    if (o.headless && !o.record.empty()) {
        error = "--record records what a player does in the window; a --headless run plays a script";
        return std::nullopt;
    }
    return o;
}

}  // namespace platform
