// Scripts for the headless runtime: one timed command a line (docs/scripting.md).
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ScriptCommand {
    enum class Kind {
        // x, y: a canvas point
        Down,
        Move,
        Up,
        Cancel,  // the system took the touch away (focus lost, background)
        KeyBack,
        Background,
        Foreground,
        HostBannerHeight,       // number: pixels
        HostInterstitialReady,  // flag
        HostIconAd,             // flag
        HostReward,             // text: loaded | failed | earned
        HostGate,               // flag: the adult passed the parental gate, or failed or closed it
        Dump,
        Shot,  // text: PNG file
        Quit,
    };
    Kind kind = Kind::Quit;
    double time = 0;  // seconds since launch
    int line = 0;     // in the script, from 1
    float x = 0, y = 0;
    int number = 0;
    bool flag = false;
    std::string text;
};

// Longer lines are refused; a script's lines are a few dozen characters.
inline constexpr size_t kLongestScriptLine = 4096;
// A command this much after a frame's time still belongs to that frame.
inline constexpr double kTimeSlackSeconds = 5e-6;

// Reads a whole script. On the first line that cannot be read, sets error to
// "script:LINE: expected ..." and returns nothing.
std::optional<std::vector<ScriptCommand>> parseScript(std::istream& in, std::string& error);

// The frame a command at time t belongs to: the first frame at or after t (frame k is at k/60 s,
// frame 0 the launch).
uint64_t frameAt(double t);

}  // namespace platform
