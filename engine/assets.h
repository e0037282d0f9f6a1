// Finds asset files by name in one asset folder, reads image sizes from their headers and checks
// the folder against the list of files, sizes and checksums the pack's generator writes last.
#pragma once

#include <cstdint>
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

// The pack's list of its files: one "CRC32 SIZE NAME" line per file (CRC in eight hex digits,
// SIZE in bytes, NAME to the end of the line), sorted by name.
inline constexpr const char* kPackList = "pack-files.txt";

// The CRC-32 and size of a file; false when it cannot be read.
bool fileChecksum(const std::string& path, uint32_t& crc, uint64_t& size);
// Writes the list of every file in dir (but the list) into it, leaving an unchanged list alone;
// the reason when it could not.
std::string writePackList(const std::string& dir);

class Assets {
public:
    explicit Assets(std::string dir);
    const std::string& dir() const { return dir_; }
    // Full path of a file in the asset folder; throws AssetError when it is not there.
    // Names are plain file names (no folders, no "..").
    std::string path(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Every file on the pack's list is there with its size and checksum; throws AssetError naming
    // the first that is not, or the list when it is missing or damaged.
    void verifyPack() const;
    // Pixel size from the PNG header (cached); throws AssetError when missing, not a PNG or of no
    // pixels.
    Size imageSize(const std::string& name) const;
    std::string readText(const std::string& name) const;

private:
    std::string dir_;
    mutable std::unordered_map<std::string, Size> sizes_;
};

}  // namespace eng
