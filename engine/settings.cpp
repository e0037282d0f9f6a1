// The settings file: "key=true|false" lines, replaced atomically (temporary file, fsync, rename)
// so that a crash leaves either the old or the new content.
#include "engine/settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {

// A few keys make a few dozen bytes; anything this long was never written by the store, and reading
// it whole could take all the memory there is.
constexpr uintmax_t kMaxFileBytes = 64 * 1024;

// Control characters (newline among them) and '=' would break the line format.
bool validKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f || c == '=') return false;
    return true;
}

// The values of a whole file, or nothing when any line is not "key=true|false".
std::optional<std::map<std::string, bool>> parse(const std::string& text) {
    std::map<std::string, bool> values;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return std::nullopt;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (!validKey(key)) return std::nullopt;
        if (value == "true")
            values[key] = true;
        else if (value == "false")
            values[key] = false;
        else
            return std::nullopt;
    }
    return values;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Settings::Settings(std::string path, std::function<void(const std::string&)> report,
                   std::function<void(const std::string&)> trace)
    : path_(std::move(path)), report_(std::move(report)), trace_(std::move(trace)) {
    if (!path_.empty()) load();
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Settings::setBool(const std::string& key, bool value) {
    if (!validKey(key)) return;
    if (trace_) trace_("setting " + key + (value ? " true" : " false"));
    values_[key] = value;
    if (persistent_) save();
}

std::string Settings::defaultPath() {
    // Relative XDG paths are to be ignored, as the base-directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tidyhome/settings";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0]) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    if (home.empty()) return {};
    return home + "/.local/share/tidyhome/settings";
}

void Settings::load() {
    std::error_code ec;
    const fs::file_status st = fs::status(path_, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        // Writing would replace it (or fail every time): the values stay in memory.
        if (report_) report_("settings: " + path_ + " is not a file; keeping the settings in memory");
        return;
    }
    persistent_ = true;
    // A temporary file means a crash came between writing and renaming: the old file stands.
    fs::remove(path_ + ".tmp", ec);

    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // no file yet
    std::optional<std::map<std::string, bool>> values;
    if (const uintmax_t size = fs::file_size(path_, ec); !ec && size <= kMaxFileBytes) {
        std::ostringstream buf;
        buf << in.rdbuf();
        if (in.bad()) {
            if (report_) report_("settings: cannot read " + path_ + "; starting empty");
            return;
        }
        values = parse(buf.str());
    }
    in.close();

    if (values) {
        values_ = std::move(*values);
        return;
    }
    const std::string aside = path_ + ".damaged";
    fs::rename(path_, aside, ec);
    if (report_) {
        if (ec)
            report_("settings: " + path_ + " is damaged (could not move it aside: " + ec.message() +
                    "); starting empty");
        else
            report_("settings: " + path_ + " is damaged; kept as " + aside + ", starting empty");
    }
    values_.clear();
}

void Settings::save() const {
    const fs::path file(path_);
    const std::string dir = file.parent_path().string();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);

    std::string text;
    for (const auto& [key, value] : values_) text += key + (value ? "=true\n" : "=false\n");

    const std::string tmp = path_ + ".tmp";
    auto fail = [&](const char* what) {
        const int err = errno;
        ::unlink(tmp.c_str());
        if (report_)
            report_("settings: cannot " + std::string(what) + " " + path_ + ": " + std::strerror(err));
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("write");
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) return fail("write");
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail("replace");
    syncDirectory(dir);
}

}  // namespace eng
