// PNG (and other image) files decoded to straight-alpha RGBA rows, top row first, without SDL.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gles2 {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// False with a short reason in `error` when the bytes are not an image this can read.
bool decodeImage(const uint8_t* bytes, size_t size, Pixels& out, std::string& error);
bool decodeImageFile(const std::string& path, Pixels& out, std::string& error);

// A PNG of RGBA rows; false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace gles2
