// Writing and reading back the "#!" header of a recorded script.
#include "platform/recording.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace platform {

namespace {

// Writes a run's options and settings as two "#!" lines, and on a later headless run puts the
// options read from such lines in front of the command line and parses the whole again. Recorded
// settings go another way: readHeader() collects them in a map, the merged options carry it as
// startSettings, and ReplaySettings writes it to a temporary file and stores that path in the
// options. So optionsWithRecording() has to run before a ReplaySettings is built from its result,
// and that object has to outlive the use of the file.
constexpr const char* kOptionsMark = "#! tidyhome";
constexpr const char* kSettingsMark = "#! settings";

// What a recording may set: how the run starts, never where files are read or written.
const std::set<std::string, std::less<>> kRecordable = {
    "--seed", "--window", "--banner-height", "--interstitial-ready-after", "--icon-ad", "--rewarded"};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

struct Header {
    std::vector<std::string> args;
    // Unset when there is no settings line, which is not the same as an empty map: a bare settings
    // line still gives the replay its own file.
    std::optional<std::map<std::string, bool>> settings;
};

// A header is a few short lines; only this much of the file is looked at, so that a device or an
// endless line cannot keep the program reading (the script reader refuses those itself).
constexpr std::streamsize kHeaderBytes = 16384;

// The header's lines at the top of `path`; a script with none has an empty header.
bool readHeader(const std::string& path, Header& h, std::string& error) {
    std::error_code ec;
    // A path that is missing or not a regular file leaves h empty and is no error here.
    if (!std::filesystem::is_regular_file(path, ec)) return true;
    std::ifstream file(path, std::ios::binary);
    std::string top(kHeaderBytes, '\0');
    file.read(top.data(), kHeaderBytes);
    top.resize(size_t(file.gcount()));
    std::istringstream in(top);
    std::string line;
    // Ends at the first line without "#!". A "#!" line with neither mark has no effect but still
    // counts in n, so that errors name the right line.
    for (int n = 1; std::getline(in, line) && line.starts_with("#!"); ++n) {
        auto fail = [&](const std::string& why) {
            error = "script:" + std::to_string(n) + ": " + why;
            return false;
        };
        std::vector<std::string> w = words(line.substr(2));
        if (line.starts_with(kOptionsMark)) {
            for (size_t i = 1; i < w.size(); ++i) {
                const std::string name = w[i].substr(0, w[i].find('='));
                if (!kRecordable.contains(name)) return fail("a recording cannot set '" + w[i] + "'");
                h.args.push_back(w[i]);
                // A name without '=' takes the next word as its value: "--seed 7" pushes both and
                // steps past the 7, which would otherwise be looked up as an option name.
                if (w[i].find('=') == std::string::npos && i + 1 < w.size()) h.args.push_back(w[++i]);
            }
        } else if (line.starts_with(kSettingsMark)) {
            h.settings.emplace();
            for (size_t i = 1; i < w.size(); ++i) {
                const size_t eq = w[i].find('=');
                const std::string value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
                if (eq == 0 || (value != "true" && value != "false"))
                    return fail("expected KEY=true or KEY=false, not '" + w[i] + "'");
                (*h.settings)[w[i].substr(0, eq)] = value == "true";
            }
        }
    }
    return true;
}

}  // namespace

std::string recordingHeader(const Options& o, uint32_t seed, int frameWidth, int frameHeight,
                            const std::map<std::string, bool>& settings) {
    std::ostringstream out;
    out << kOptionsMark << " --seed " << seed << " --window " << frameWidth << "x" << frameHeight;
    if (o.bannerHeight) out << " --banner-height " << *o.bannerHeight;
    if (o.interstitialNever) out << " --interstitial-ready-after never";
    if (o.interstitialReadyAfter) out << " --interstitial-ready-after " << *o.interstitialReadyAfter;
    out << " --icon-ad " << (o.iconAd ? "yes" : "no") << " --rewarded " << o.rewarded << "\n";
    out << kSettingsMark;
    for (const auto& [key, value] : settings) out << " " << key << "=" << (value ? "true" : "false");
    out << "\n";
    return out.str();
}

std::optional<Options> optionsWithRecording(int argc, char** argv, std::string& error) {
    std::optional<Options> given = parseOptions(argc, argv, error);
    if (!given || !given->headless || given->script.empty() || given->script == "-") return given;
    Header h;
    if (!readHeader(given->script, h, error)) return std::nullopt;
    if (h.args.empty() && !h.settings) return given;

    std::vector<std::string> args{argv[0]};
    args.insert(args.end(), h.args.begin(), h.args.end());
    args.insert(args.end(), argv + 1, argv + argc);
    // These point into the strings of args, so args must be complete before and stay unchanged
    // until the parse is done.
    std::vector<char*> all;
    for (std::string& a : args) all.push_back(a.data());
    std::optional<Options> merged = parseOptions(int(all.size()), all.data(), error);
    // A settings file named in the options wins, and the recorded values are then not passed on.
    if (merged && merged->settings.empty()) merged->startSettings = h.settings;
    return merged;
}

ReplaySettings::ReplaySettings(Options& options) {
    if (!options.startSettings || !options.settings.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "tidyhome-replay-XXXXXX").string();
    // mkdtemp() replaces the X's in place, so afterwards pattern holds the real directory name.
    if (!::mkdtemp(pattern.data())) {
        options.settings = "/dev/null";  // not a file: kept in memory, and the real one untouched
        return;
    }
    // Set once the directory exists; while dir_ is empty the destructor removes nothing.
    dir_ = pattern;
    options.settings = dir_ + "/settings";
    std::ofstream out(options.settings, std::ios::binary);
    for (const auto& [key, value] : *options.startSettings) out << key << (value ? "=true\n" : "=false\n");
}

ReplaySettings::~ReplaySettings() {
    // With an error code, a removal that fails does not throw out of the destructor.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

}  // namespace platform
