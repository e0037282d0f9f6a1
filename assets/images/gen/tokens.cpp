// Splitting data lines into words and reading numbers from them.
#include "tokens.h"

#include <cstdlib>
#include <fstream>

namespace img {

// These helpers turn data files into lines, lines into words and words into numbers. splitWords
// goes through a line once, with one flag for being inside quotes and one for having begun a word.
// Bad text throws std::invalid_argument, which carries no place, so callers add the file and line.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, have = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            // Set at the quote itself, so "" still yields an empty word and a '#' right after a
            // quoted part is ordinary text.
            have = true;
        } else if (c == '#' && !have) {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (quoted) throw std::invalid_argument("unclosed quote");
    if (have) out.push_back(cur);
    return out;
}

double toNumber(const std::string& word) {
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it cannot use, so "10x" is refused here.
    if (word.empty() || *end != '\0') throw std::invalid_argument("not a number: '" + word + "'");
    return v;
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace img
