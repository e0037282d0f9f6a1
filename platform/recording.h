// The first lines of a recorded script: the options and the settings the recorded run started
// with, as "#!" comments, so that `tidyhome --headless --script FILE` replays it as it was.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>

#include "platform/options.h"

namespace platform {

// "#! tidyhome --seed N --window WxH ..." (the frame in pixels and the simulated host's
// options), then "#! settings KEY=true|false ..." with the values the store held at the start.
std::string recordingHeader(const Options& options, uint32_t seed, int frameWidth, int frameHeight,
                            const std::map<std::string, bool>& settings);

// The options of a headless run: with a script file whose first lines are a recording's
// header, its options come first and the command line's override them. Only the options that
// shape the run are taken from a file (no file names); anything else there is an error.
std::optional<Options> optionsWithRecording(int argc, char** argv, std::string& error);

// A settings file of its own for a replay that starts from recorded settings and was given no
// --settings, so that the replay neither reads nor changes the player's real one; removed with it.
class ReplaySettings {
public:
    explicit ReplaySettings(Options& options);
    ~ReplaySettings();
    ReplaySettings(const ReplaySettings&) = delete;
    ReplaySettings& operator=(const ReplaySettings&) = delete;

private:
    std::string dir_;
};

}  // namespace platform
