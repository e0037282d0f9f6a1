// Asset lookup by plain file name in one folder, image sizes read from PNG headers, and the check
// of the folder against its pack list.
#include "engine/assets.h"

#include <zlib.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace eng {

namespace {

// Turns plain file names into paths inside one folder, writes and checks the pack list, and works
// out picture sizes. Names are checked before they are joined to the folder, and verifyPack,
// imageTrim and readText go through path() for that. writePackList and verifyPack are two halves
// of one format and share fileChecksum, so a change to the line layout must be made in both.
// imageTrim reads the trim list on first need and keeps each result in a cache, which findTrim
// looks in first. These caches are filled from const methods without a lock, so calls must not
// overlap between threads.
bool plainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// Builds the number from single bytes, so the host's byte order plays no part: 00 00 01 2C gives
// 300. The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit
// an int.
uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

// Reads in blocks, so a large file is not held in memory. When the file cannot be opened, crc and
// size stay as they were; after a read error they hold the part read so far, so use them on true
// alone.
bool fileChecksum(const std::string& path, uint32_t& crc, uint64_t& size) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uLong c = crc32(0L, Z_NULL, 0);
    size = 0;
    unsigned char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        c = crc32(c, buf, static_cast<uInt>(n));
        size += n;
    }
    // fread returns 0 both at the end and on an error; the stream must be asked which it was
    // before it is closed.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    crc = static_cast<uint32_t>(c);
    return ok;
}

// An empty result means success.
std::string writePackList(const std::string& dir) {
    namespace fs = std::filesystem;
    const std::string listName = kPackList, tmpName = listName + ".tmp";
    std::vector<std::string> names;
    std::error_code ec;
    // Errors go into ec and end the loop, so ec has to be looked at again after it.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The list cannot hold its own checksum, and a temporary file left by an interrupted run
        // is not an asset.
        if (!it->is_regular_file() || name == listName || name == tmpName) continue;
        // The list has one file per line, so such a name would be read back as two entries.
        if (name.find('\n') != std::string::npos) return "a file name with a line break in " + dir;
        names.push_back(name);
    }
    if (ec) return "cannot list " + dir + ": " + ec.message();
    // Directory order is unspecified; sorting makes the same files give the same text, which the
    // comparison with the old list relies on.
    std::sort(names.begin(), names.end());

    std::string text;
    for (const std::string& name : names) {
        uint32_t crc = 0;
        uint64_t size = 0;
        if (!fileChecksum(dir + "/" + name, crc, size)) return "cannot read " + dir + "/" + name;
        // Room for 8 hex digits, up to 20 decimal digits, two spaces and the ending zero: 31
        // characters.
        char head[40];
        std::snprintf(head, sizeof head, "%08" PRIx32 " %" PRIu64 " ", crc, size);
        text += head + name + "\n";
    }
    // An unchanged list keeps its time, so nothing that depends on it is made again.
    {
        std::ifstream old(dir + "/" + listName, std::ios::binary);
        if (old && std::string(std::istreambuf_iterator<char>(old), {}) == text) return {};
    }
    {
        // Written beside the list and renamed over it afterwards, so a failed write leaves the old
        // list whole. The inner block closes the file before the rename.
        std::ofstream out(dir + "/" + tmpName, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return "cannot write " + dir + "/" + tmpName;
    }
    fs::rename(dir + "/" + tmpName, dir + "/" + listName, ec);
    if (ec) return "cannot write " + dir + "/" + listName + ": " + ec.message();
    return {};
}

// Stops at the first entry that does not match. Files in the folder that are not on the list are
// not looked at.
void Assets::verifyPack() const {
    const std::string listPath = dir_.empty() ? kPackList : dir_ + "/" + kPackList;
    std::ifstream list(listPath, std::ios::binary);
    if (!list) throw AssetError(std::string("the asset folder has no ") + kPackList + " (make the pack again)");
    std::string line;
    int lineNo = 0;
    while (std::getline(list, line)) {
        ++lineNo;
        unsigned crcListed = 0;
        uint64_t sizeListed = 0;
        int nameAt = 0;
        // %n is not counted in the result, so a good line gives 2, and nameAt stays 0 if scanning
        // stopped before it. In "0000002a 10 a.png" nameAt becomes 12, and the name is the rest of
        // the line, spaces included.
        if (std::sscanf(line.c_str(), "%8x %" SCNu64 " %n", &crcListed, &sizeListed, &nameAt) != 2 || nameAt == 0 ||
            !plainName(line.substr(static_cast<size_t>(nameAt))))
            throw AssetError(std::string(kPackList) + " is damaged at line " + std::to_string(lineNo));
        const std::string name = line.substr(static_cast<size_t>(nameAt));
        const std::string file = path(name);  // throws "missing asset"
        uint32_t crc = 0;
        uint64_t size = 0;
        if (!fileChecksum(file, crc, size)) throw AssetError("cannot read asset: " + name);
        // Checked before the checksum, so a cut-off file is reported with both its sizes.
        if (size != sizeListed)
            throw AssetError("damaged asset: " + name + " (" + std::to_string(size) + " bytes, the pack made " +
                             std::to_string(sizeListed) + ")");
        if (crc != crcListed) throw AssetError("damaged asset: " + name + " (its checksum differs from the pack's)");
    }
    if (lineNo == 0) throw AssetError(std::string(kPackList) + " is empty (make the pack again)");
}

Assets::Assets(std::string dir) : dir_(std::move(dir)) {}

std::string Assets::path(const std::string& name) const {
    if (!plainName(name)) throw AssetError("not a plain asset name: \"" + name + "\"");
    std::string full = dir_.empty() ? name : dir_ + "/" + name;
    // With an error code the lookup does not throw a filesystem error, so a folder that cannot be
    // read also ends as a missing asset.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) throw AssetError("missing asset: " + name);
    return full;
}

bool Assets::exists(const std::string& name) const {
    if (!plainName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(dir_.empty() ? name : dir_ + "/" + name, ec);
}

void Assets::readTrimList() const {
    // Set first, so a folder without a list is not searched again for each picture.
    trimsRead_ = true;
    if (!exists(kTrimList)) return;
    std::istringstream list(readText(kTrimList));
    std::string line, file;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        Listed t{};
        // A line without all seven fields is skipped. The name ends at the first blank, and a
        // later line for the same name replaces an earlier one.
        if (words >> file >> t.width >> t.height >> t.x >> t.y >> t.w >> t.h) trims_[file] = t;
    }
}

const ImageTrim& Assets::imageTrim(const std::string& name) const {
    if (auto it = images_.find(name); it != images_.end()) return it->second;
    std::ifstream in(path(name), std::ios::binary);
    unsigned char head[24] = {};
    // 24 bytes reach just far enough: signature 8, chunk length 4, "IHDR" 4, width 4, height 4. A
    // shorter file fails the gcount test below.
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const bool png = in.gcount() == sizeof head && std::equal(kSignature, kSignature + 8, head) &&
                     std::equal(head + 12, head + 16, "IHDR");
    if (!png) throw AssetError("not a PNG image: " + name);
    const uint32_t w = bigEndian(head + 16), h = bigEndian(head + 20);
    // Such a picture would be drawn as nothing, and its node could never be touched.
    if (w == 0 || h == 0)
        throw AssetError("a PNG image of no pixels: " + name + " (" + std::to_string(w) + " x " +
                         std::to_string(h) + ")");
    const Size s(static_cast<float>(w), static_cast<float>(h));
    if (!trimsRead_) readTrimList();
    ImageTrim image{s, {0, 0, s.width, s.height}};
    // A file not of the listed size was put there after the list was written (a stand-in, a
    // picture replaced by hand): it is the whole picture. One with nothing to show is one pixel.
    if (auto it = trims_.find(name);
        it != trims_.end() && w == uint32_t(std::max(1, it->second.w)) && h == uint32_t(std::max(1, it->second.h))) {
        // With a list line of 100 80 10 5 40 30 and a file of 40 x 30, the picture counts as 100 x
        // 80 and its stored part sits at (10, 5).
        const Listed& t = it->second;
        image.size = Size(float(t.width), float(t.height));
        image.kept = Rect(float(t.x), float(t.y), float(t.w), float(t.h));
    }
    // The reference stays good when the map grows, since an unordered_map does not move its
    // elements.
    return images_.emplace(name, image).first->second;
}

const ImageTrim* Assets::findTrim(std::string_view name) const noexcept {
    if (auto it = images_.find(name); it != images_.end()) return &it->second;
    // The function is noexcept, so an exception from imageTrim must end here. A failure is not
    // cached: the next call tries the file again.
    try {
        return &imageTrim(std::string(name));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string Assets::readText(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    if (!in) throw AssetError("cannot read asset: " + name);
    std::ostringstream text;
    // An empty file gives an empty string, not an error.
    text << in.rdbuf();
    return text.str();
}

}  // namespace eng
