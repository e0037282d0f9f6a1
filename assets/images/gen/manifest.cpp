// Reading the image manifest files.
#include "manifest.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "tokens.h"

namespace img {

// Parses manifest text into entries and answers lookups on them. Manifest::read splits each line
// into name, size, look and key=value words, and stops at the first bad one with a DataError that
// carries the file and line. Entries keep their reading order, with a name-to-position index
// beside them that serves both the duplicate check and find. Parameter values stay text and are
// converted when a drawing routine asks for a number.
std::string Params::text(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

// The fallback covers a missing key only. A value that is present goes through toNumber, and an
// invalid_argument from there during drawing becomes a DataError with the entry's line in
// Looks::render.
double Params::number(const std::string& key, double fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    return toNumber(it->second);
}

namespace {

// "WxH", both positive and at most 2048.
bool parseSize(const std::string& word, int& w, int& h) {
    auto x = word.find('x');
    if (x == std::string::npos) return false;
    try {
        double a = toNumber(word.substr(0, x)), b = toNumber(word.substr(x + 1));
        // The range tests come before the casts, so the int conversion cannot overflow. 64x32
        // passes, 64.5x32 does not, and on failure w and h stay untouched.
        if (a < 1 || b < 1 || a > 2048 || b > 2048 || a != static_cast<int>(a) || b != static_cast<int>(b))
            return false;
        w = static_cast<int>(a);
        h = static_cast<int>(b);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace

Manifest Manifest::read(const std::vector<std::string>& files) {
    Manifest m;
    for (const auto& file : files) {
        std::string group = std::filesystem::path(file).stem().string();
        auto lines = readLines(file);
        for (size_t i = 0; i < lines.size(); ++i) {
            int lineNo = static_cast<int>(i) + 1;
            std::vector<std::string> words;
            try {
                words = splitWords(lines[i]);
            } catch (const std::invalid_argument& e) {
                throw DataError(file, lineNo, e.what());
            }
            if (words.empty()) continue;
            if (words.size() < 3) throw DataError(file, lineNo, "expected: NAME WxH LOOK [key=value ...]");
            Entry e;
            e.name = words[0];
            e.group = group;
            e.file = file;
            e.line = lineNo;
            if (!parseSize(words[1], e.w, e.h)) throw DataError(file, lineNo, "bad size '" + words[1] + "'");
            e.look = words[2];
            for (size_t k = 3; k < words.size(); ++k) {
                auto eq = words[k].find('=');
                if (eq == std::string::npos || eq == 0)
                    throw DataError(file, lineNo, "expected key=value, got '" + words[k] + "'");
                // Only the first = splits, so a=b=c stores b=c under a; a repeated key keeps its
                // last value.
                e.params.values[words[k].substr(0, eq)] = words[k].substr(eq + 1);
            }
            if (m.index_.count(e.name)) {
                const Entry& old = m.entries_[m.index_[e.name]];
                throw DataError(
                    file, lineNo,
                    "'" + e.name + "' already listed at " + old.file + ":" + std::to_string(old.line));
            }
            // The size before the push is the new entry's position. Positions stay valid when the
            // vector grows, unlike pointers, and the name has to be read before e is moved from.
            m.index_[e.name] = m.entries_.size();
            m.entries_.push_back(std::move(e));
        }
    }
    return m;
}

std::vector<std::string> Manifest::filesIn(const std::string& srcDir) {
    std::vector<std::string> files;
    auto dir = std::filesystem::path(srcDir) / "manifest";
    if (!std::filesystem::is_directory(dir)) throw std::runtime_error("no manifest folder in " + srcDir);
    for (const auto& f : std::filesystem::directory_iterator(dir))
        if (f.path().extension() == ".txt") files.push_back(f.path().string());
    // Directory order is unspecified; sorting makes the entry order repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

const Entry* Manifest::find(const std::string& name) const {
    auto it = index_.find(name);
    // The pointer refers into entries_, so it must not outlive the manifest.
    return it == index_.end() ? nullptr : &entries_[it->second];
}

}  // namespace img
