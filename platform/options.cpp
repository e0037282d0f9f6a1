// Reads the program's command line into Options; one line naming the first problem on error.
#include "platform/options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#ifndef TIDYHOME_PACK_DIR
#define TIDYHOME_PACK_DIR "assets/pack"
#endif

namespace platform {

namespace {

template <class T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty() || s.front() == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseSeconds(std::string_view s, double& out) {
    return parseNumber(s, out) && std::isfinite(out) && out >= 0;
}

bool parseRunSeconds(std::string_view s, double& out) {
    return parseSeconds(s, out) && out <= kLongestRunSeconds;
}

bool parseWindow(std::string_view s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    constexpr int kMax = 16384;
    return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w > 0 && h > 0 && w <= kMax &&
           h <= kMax;
}

}  // namespace

std::string usage() {
    return "usage: tidyhome [--headless] [--script FILE] [--trace FILE] [--settings FILE] [--seed N]\n"
           "                [--assets DIR] [--window WxH] [--fullscreen] [--until SECONDS]\n"
           "                [--banner-height N] [--interstitial-ready-after S|never]\n"
           "                [--icon-ad yes|no] [--rewarded loaded|failed|none]\n"
           "  --headless       no window and no sound, on a virtual clock of 1/60 s per frame\n"
           "  --script FILE    headless: commands to play (docs/scripting.md); - for standard input\n"
           "  --trace FILE     headless: write what happened, one event a line; - for standard output\n"
           "  --settings FILE  the settings file (default: $XDG_DATA_HOME/tidyhome/settings)\n"
           "  --seed N         random numbers from this seed (0 to 4294967295)\n"
           "  --assets DIR     the asset folder (default: the generated pack)\n"
           "  --window WxH     window size, or the headless frame size, in pixels (default 1024x768)\n"
           "  --fullscreen     desktop: fill the screen\n"
           "  --until SECONDS  headless: stop after this much virtual time (at most 86400)\n"
           "  --banner-height N, --interstitial-ready-after S|never, --icon-ad yes|no,\n"
           "  --rewarded loaded|failed|none\n"
           "                   what the simulated host offers\n";
}

std::string assetsDir(const Options& options) {
    return options.assets.empty() ? std::string(TIDYHOME_PACK_DIR) : options.assets;
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool inlineValue = false;
        if (arg.starts_with("--")) {
            if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                inlineValue = true;
            }
        }
        // Takes the option's value from "--name=value" or the next argument.
        auto next = [&](std::string_view& out) {
            if (inlineValue) {
                out = value;
                return true;
            }
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto flag = [&]() {
            if (!inlineValue) return true;
            error = std::string(arg) + " takes no value";
            return false;
        };
        auto bad = [&](std::string_view v, const char* expected) {
            error = std::string(arg) + ": expected " + expected + ", not '" + std::string(v) + "'";
            return std::nullopt;
        };

        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            if (!flag()) return std::nullopt;
            o.help = true;
        } else if (arg == "--headless") {
            if (!flag()) return std::nullopt;
            o.headless = true;
        } else if (arg == "--fullscreen") {
            if (!flag()) return std::nullopt;
            o.fullscreen = true;
        } else if (arg == "--script" || arg == "--trace" || arg == "--settings" || arg == "--assets") {
            if (!next(v)) return std::nullopt;
            if (v.empty()) return bad(v, "a file name");
            std::string& field = arg == "--script"     ? o.script
                                 : arg == "--trace"    ? o.trace
                                 : arg == "--settings" ? o.settings
                                                       : o.assets;
            field = std::string(v);
        } else if (arg == "--seed") {
            if (!next(v)) return std::nullopt;
            uint32_t seed = 0;
            if (!parseNumber(v, seed)) return bad(v, "a whole number from 0 to 4294967295");
            o.seed = seed;
        } else if (arg == "--window") {
            if (!next(v)) return std::nullopt;
            if (!parseWindow(v, o.windowWidth, o.windowHeight))
                return bad(v, "WIDTHxHEIGHT in pixels, for example 1920x1080");
        } else if (arg == "--until") {
            if (!next(v)) return std::nullopt;
            double s = 0;
            if (!parseRunSeconds(v, s)) return bad(v, "seconds from 0 to 86400");
            o.until = s;
        } else if (arg == "--banner-height") {
            if (!next(v)) return std::nullopt;
            int h = 0;
            if (!parseNumber(v, h) || h < 0) return bad(v, "a height in pixels, 0 or more");
            o.bannerHeight = h;
        } else if (arg == "--interstitial-ready-after") {
            if (!next(v)) return std::nullopt;
            double s = 0;
            if (v == "never") {
                o.interstitialNever = true;
                o.interstitialReadyAfter.reset();
            } else if (parseSeconds(v, s)) {
                o.interstitialNever = false;
                o.interstitialReadyAfter = s;
            } else {
                return bad(v, "seconds or 'never'");
            }
        } else if (arg == "--icon-ad") {
            if (!next(v)) return std::nullopt;
            if (v != "yes" && v != "no") return bad(v, "yes or no");
            o.iconAd = v == "yes";
        } else if (arg == "--rewarded") {
            if (!next(v)) return std::nullopt;
            if (v != "loaded" && v != "failed" && v != "none") return bad(v, "loaded, failed or none");
            o.rewarded = std::string(v);
        } else {
            error = "unknown argument '" + std::string(argv[i]) + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace platform
