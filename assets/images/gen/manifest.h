// The image manifest: one entry per picture with its size, its look (drawing routine) and parameters.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace img {

// key=value words after the look; values stay text until a drawing asks for them.
struct Params {
    std::map<std::string, std::string> values;

    bool has(const std::string& key) const { return values.count(key) != 0; }
    std::string text(const std::string& key, const std::string& fallback = "") const;
    double number(const std::string& key, double fallback) const;
    int integer(const std::string& key, int fallback) const {
        return static_cast<int>(number(key, fallback));
    }
};

struct Entry {
    std::string name;  // the file name in the pack
    int w = 0, h = 0;
    std::string look;
    Params params;
    std::string group;  // the manifest file's stem: front, bathroom, fridge, livingroom
    std::string file;
    int line = 0;
};

class Manifest {
public:
    // Reads every file in order; a repeated name, a bad size or an unknown look word throws DataError.
    static Manifest read(const std::vector<std::string>& files);
    // The manifest files of a source folder (manifest/*.txt, sorted by name).
    static std::vector<std::string> filesIn(const std::string& srcDir);

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(const std::string& name) const;

private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t> index_;
};

}  // namespace img
