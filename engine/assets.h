// Finds asset files by name in one asset folder and reads image sizes from their headers.
#pragma once

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/geometry.h"

namespace eng {

// A missing or unreadable asset; the message names the file. The runtimes end the run on it.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Assets {
public:
    explicit Assets(std::string dir);
    const std::string& dir() const { return dir_; }
    // Full path of a file in the asset folder; throws AssetError when it is not there.
    // Names are plain file names (no folders, no "..").
    std::string path(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Pixel size from the PNG header (cached); throws AssetError when missing or not a PNG.
    Size imageSize(const std::string& name) const;
    std::string readText(const std::string& name) const;

private:
    std::string dir_;
    mutable std::unordered_map<std::string, Size> sizes_;
};

}  // namespace eng
