// The settings file: "key=true|false" lines, replaced atomically (temporary file, fsync, rename)
// so that a crash leaves either the old or the new content. Several programs may share one file:
// each write takes a lock beside it, reads the file again and changes only the key it writes, so
// no instance's write fails or undoes another's.
#include "engine/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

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

// Held while a write is under way; flock ends with the process, so a killed writer frees it.
class FileLock {
public:
    explicit FileLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

struct FileRead {
    enum class Kind { Absent, Read, Unreadable, Damaged } kind = Kind::Absent;
    std::map<std::string, bool> values;
    std::string reason;  // Unreadable: why
};

FileRead readFile(const std::string& path) {
    FileRead r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            r.kind = FileRead::Kind::Unreadable;
            r.reason = std::strerror(errno);
        }
        return r;
    }
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.kind = FileRead::Kind::Unreadable;
            r.reason = std::strerror(errno);
            ::close(fd);
            return r;
        }
        if (n == 0 || text.size() > kMaxFileBytes) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    std::optional<std::map<std::string, bool>> values;
    if (text.size() <= kMaxFileBytes) values = parse(text);
    if (!values) {
        r.kind = FileRead::Kind::Damaged;
        return r;
    }
    r.kind = FileRead::Kind::Read;
    r.values = std::move(*values);
    return r;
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
    if (persistent_) save(key, value);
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

void Settings::keepInMemory(const std::string& why) {
    // Writing would replace what could not be read: the values stay in memory for this run.
    persistent_ = false;
    if (report_) report_("settings: " + path_ + " " + why + "; keeping the settings in memory");
}

void Settings::setAside() {
    const std::string aside = path_ + ".damaged";
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (!report_) return;
    if (ec)
        report_("settings: " + path_ + " is damaged (could not move it aside: " + ec.message() +
                "); starting empty");
    else
        report_("settings: " + path_ + " is damaged; kept as " + aside + ", starting empty");
}

void Settings::load() {
    std::error_code ec;
    const fs::file_status st = fs::status(path_, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return keepInMemory("cannot be read (" + ec.message() + ")");
    if (fs::exists(st) && !fs::is_regular_file(st)) return keepInMemory("is not a file");
    persistent_ = true;

    // The folder may not exist yet; then there is nothing to read and no lock to take.
    std::optional<FileLock> lock;
    if (fs::is_directory(fs::path(path_).parent_path().empty() ? "." : fs::path(path_).parent_path(), ec))
        lock.emplace(path_ + ".lock");
    // A temporary file means a writer died between writing and renaming: the old file stands.
    fs::remove(path_ + ".tmp", ec);

    FileRead r = readFile(path_);
    switch (r.kind) {
        case FileRead::Kind::Absent:
            return;
        case FileRead::Kind::Read:
            values_ = std::move(r.values);
            return;
        case FileRead::Kind::Unreadable:
            return keepInMemory("cannot be read (" + r.reason + ")");
        case FileRead::Kind::Damaged:
            setAside();
            values_.clear();
            return;
    }
}

void Settings::save(const std::string& key, bool value) {
    const fs::path file(path_);
    const std::string dir = file.parent_path().string();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);

    FileLock lock(path_ + ".lock");
    // What other instances wrote since this one read the file stays; only `key` changes.
    FileRead r = readFile(path_);
    switch (r.kind) {
        case FileRead::Kind::Absent:
            break;
        case FileRead::Kind::Read:
            values_ = std::move(r.values);
            values_[key] = value;
            break;
        case FileRead::Kind::Unreadable:
            return keepInMemory("cannot be read (" + r.reason + ")");
        case FileRead::Kind::Damaged:
            setAside();  // something other than the store wrote it; what this run holds is written
            break;
    }

    std::string text;
    for (const auto& [k, v] : values_) text += k + (v ? "=true\n" : "=false\n");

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
