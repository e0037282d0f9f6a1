// The persisted settings store: boolean values by key, replaced atomically on every write.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace eng {

class Settings {
public:
    // An empty path keeps everything in memory, and so does a path that names something other than
    // a file (a folder, a device) or a file that cannot be read: it is never replaced then. report
    // receives one line when the file was damaged (it is then kept aside and read as empty), is not
    // a file or cannot be read; trace one line per write.
    explicit Settings(std::string path, std::function<void(const std::string&)> report = {},
                      std::function<void(const std::string&)> trace = {});

    bool getBool(const std::string& key, bool fallback = false) const;
    void setBool(const std::string& key, bool value);
    const std::string& path() const { return path_; }
    // Every value held, for checks that read a file back.
    const std::map<std::string, bool>& values() const { return values_; }

    // $XDG_DATA_HOME/tidyhome/settings (or ~/.local/share/tidyhome/settings).
    static std::string defaultPath();

private:
    void load();
    void save(const std::string& key, bool value);
    void keepInMemory(const std::string& why);
    void setAside();

    std::string path_;
    bool persistent_ = false;  // the values are written to path_
    std::function<void(const std::string&)> report_;
    std::function<void(const std::string&)> trace_;
    std::map<std::string, bool> values_;
};

}  // namespace eng
