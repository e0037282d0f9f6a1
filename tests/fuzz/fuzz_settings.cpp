// libFuzzer target: the settings store reading any file. A file it reads is left as it was;
// a damaged one is kept aside and read as empty; and what it read, written by the store to a
// new file, reads back as the same values.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/settings.h"

namespace fs = std::filesystem;

namespace {

const fs::path& workDir() {
    static const fs::path dir = [] {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("tidy-fuzz-settings-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = workDir() / "settings", copy = workDir() / "copy";
    for (const fs::path& p : {file, copy}) {
        fs::remove(p);
        fs::remove(p.string() + ".damaged");
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << text;

    int reports = 0;
    eng::Settings read(file.string(), [&](const std::string&) { ++reports; });
    if (reports > 1) std::abort();  // said once at most
    if (reports == 1) {
        if (!read.values().empty() || !fs::exists(file.string() + ".damaged")) std::abort();
        return 0;
    }
    std::ifstream again(file, std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(again), {}) != text) std::abort();

    {
        eng::Settings written(copy.string());
        for (const auto& [key, value] : read.values()) written.setBool(key, value);
    }
    eng::Settings back(copy.string(), [&](const std::string&) { ++reports; });
    if (reports != 0 || back.values() != read.values()) std::abort();
    return 0;
}
