// The program's command line, shared by the desktop and headless runtimes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

// The most virtual time a headless run covers (a day): a script time or --until beyond it is
// refused rather than played frame by frame for ever.
inline constexpr double kLongestRunSeconds = 86400;

struct Options {
    bool headless = false;
    std::string script;    // headless: script file, "-" for standard input
    std::string trace;     // headless: trace file, "-" for standard output
    std::string settings;  // empty: the default settings file
    std::optional<uint32_t> seed;
    std::string assets;      // empty: the installed pack, else the generated one (assetsDir)
    int windowWidth = 1024;  // window size, or the headless frame size, in pixels
    int windowHeight = 768;
    bool fullscreen = false;
    std::optional<double> until;  // headless: stop after this many seconds
    std::string record;           // desktop: write what the player does here, as a script
    // A recording's starting settings ("#! settings" in its script); none: the store's own.
    std::optional<std::map<std::string, bool>> startSettings;

    // The simulated host.
    std::optional<int> bannerHeight;               // pixels; none: a standard banner's share
    std::optional<double> interstitialReadyAfter;  // seconds; none with interstitialNever
    bool interstitialNever = false;
    bool iconAd = true;
    std::string rewarded = "loaded";  // loaded | failed | none

    bool stats = false;    // --stats: frame figures per screen on standard error at the end
    bool help = false;     // --help: print the usage and stop
    bool version = false;  // --version: print the version and stop
};

// Parses argv; on an error writes one line naming the problem to `error` and returns nothing.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usage();
std::string version();
// Where the settings file and the asset pack are for these options, a line each.
std::string whereThingsAre(const Options& options);
// The asset folder to read: --assets; else the pack of an installed program
// (PREFIX/share/tidyhome beside PREFIX/bin); else the generated pack compiled in.
std::string assetsDir(const Options& options);

}  // namespace platform
