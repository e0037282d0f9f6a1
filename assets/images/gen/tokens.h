// Splitting data lines into words (double quotes keep blanks) and reading numbers from them.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace img {

// A fault in a data file, with the place it was found.
class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};

// Words of one line; a word starting with "#" (outside quotes) starts a comment. A quoted word keeps its
// blanks.
std::vector<std::string> splitWords(const std::string& line);

// A number, or throws std::invalid_argument naming the word.
double toNumber(const std::string& word);

// Reads a text file into lines; throws std::runtime_error when it cannot be read.
std::vector<std::string> readLines(const std::string& path);

}  // namespace img
