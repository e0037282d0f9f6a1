// Finds and loads the desktop module: beside the program (the build tree's lib/tidyhome), where an
// install puts it (PREFIX/lib/tidyhome beside PREFIX/bin), or in the build tree it was built in.
#include "platform/desktop_part.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#ifndef TIDYHOME_DESKTOP_MODULE_DIR
#define TIDYHOME_DESKTOP_MODULE_DIR ""
#endif

namespace platform {

namespace {

const DesktopPart* installed = nullptr;

std::vector<std::filesystem::path> candidates() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::filesystem::path> out;
    if (!ec) {
        out.push_back(exe.parent_path() / "lib" / "tidyhome" / kDesktopModule);
        out.push_back(exe.parent_path().parent_path() / "lib" / "tidyhome" / kDesktopModule);
    }
    if (*TIDYHOME_DESKTOP_MODULE_DIR) out.push_back(std::filesystem::path(TIDYHOME_DESKTOP_MODULE_DIR) / kDesktopModule);
    return out;
}

}  // namespace

void useDesktopPart(const DesktopPart* part) {
    installed = part;
}

const DesktopPart* desktopPart(std::string& error) {
    if (installed) return installed;
    std::string tried;
    for (const std::filesystem::path& p : candidates()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        // Loaded for good: its code runs until the process ends.
        void* module = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            error = std::string("cannot load the desktop part: ") + dlerror();
            return nullptr;
        }
        auto entry = reinterpret_cast<DesktopPartEntry>(dlsym(module, kDesktopPartEntry));
        if (!entry || !entry()) {
            error = "the desktop part " + p.string() + " has no entry point";
            return nullptr;
        }
        installed = entry();
        return installed;
    }
    error = std::string("this build has no desktop part (") + kDesktopModule + " not found)";
    return nullptr;
}

}  // namespace platform
