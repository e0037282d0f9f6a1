// Finds asset files by name in one asset folder, reads image sizes from their headers and checks
// the folder against the list of files, sizes and checksums the pack's generator writes last.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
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

// What an image file holds of its picture. Pictures may be stored trimmed to their visible
// rectangle; the folder's "trim.txt" then gives each one's full size and that rectangle.
inline constexpr const char* kTrimList = "trim.txt";
struct ImageTrim {
    Size size;  // the picture's full size: every box, anchor and touch uses this
    Rect kept;  // the stored rectangle, in pixels from the top-left; empty when nothing shows
};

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
    // The picture's full pixel size (cached): from the trim list for a trimmed one, else the PNG
    // header; throws AssetError when missing, not a PNG or of no pixels.
    Size imageSize(const std::string& name) const { return imageTrim(name).size; }
    const ImageTrim& imageTrim(const std::string& name) const;
    // The same without throwing, for drawing: null when the image cannot be read (whoever loads
    // it reports that). Finds a known image without copying its name.
    const ImageTrim* findTrim(std::string_view name) const noexcept;
    std::string readText(const std::string& name) const;

private:
    std::string dir_;
    struct Listed {
        int width, height, x, y, w, h;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void readTrimList() const;

    mutable std::unordered_map<std::string, ImageTrim, NameHash, std::equal_to<>> images_;
    mutable std::unordered_map<std::string, Listed> trims_;
    mutable bool trimsRead_ = false;
};

}  // namespace eng
