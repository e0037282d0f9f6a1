// Asset lookup by plain file name in one folder, and image sizes read from PNG headers.
#include "engine/assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace eng {

namespace {

bool plainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

Assets::Assets(std::string dir) : dir_(std::move(dir)) {}

std::string Assets::path(const std::string& name) const {
    if (!plainName(name)) throw AssetError("not a plain asset name: \"" + name + "\"");
    std::string full = dir_.empty() ? name : dir_ + "/" + name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) throw AssetError("missing asset: " + name);
    return full;
}

bool Assets::exists(const std::string& name) const {
    if (!plainName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(dir_.empty() ? name : dir_ + "/" + name, ec);
}

Size Assets::imageSize(const std::string& name) const {
    if (auto it = sizes_.find(name); it != sizes_.end()) return it->second;
    std::ifstream in(path(name), std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const bool png = in.gcount() == sizeof head && std::equal(kSignature, kSignature + 8, head) &&
                     std::equal(head + 12, head + 16, "IHDR");
    if (!png) throw AssetError("not a PNG image: " + name);
    const Size s(static_cast<float>(bigEndian(head + 16)), static_cast<float>(bigEndian(head + 20)));
    sizes_.emplace(name, s);
    return s;
}

std::string Assets::readText(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    if (!in) throw AssetError("cannot read asset: " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace eng
