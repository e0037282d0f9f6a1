// Image decoding through stb_image, kept private to this file so that no other copy of stb in the
// program clashes with it.
#include "platform/gles2/image_decode.h"

#include <cstdio>
#include <memory>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace gles2 {

// Asks stb_image for four channels whatever the file holds, so a picture without alpha comes out
// opaque. `n` receives the file's own channel count and is not used. On failure `out` is left
// untouched.
bool decodeImage(const uint8_t* bytes, size_t size, Pixels& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The deleter frees stb's buffer on each way out, after the pixels have been copied.
    std::unique_ptr<stbi_uc, void (*)(void*)> px(stbi_load_from_memory(bytes, int(size), &w, &h, &n, 4),
                                                 stbi_image_free);
    if (!px || w <= 0 || h <= 0) {
        const char* why = stbi_failure_reason();
        error = why ? why : "not an image";
        return false;
    }
    out.width = w;
    out.height = h;
    // Widened before multiplying: 30000 by 30000 pixels need 3.6 billion bytes, more than an int
    // holds.
    out.rgba.assign(px.get(), px.get() + size_t(w) * size_t(h) * 4);
    return true;
}

// Reads the whole file into memory, since stb_image is built here without its file functions.
bool decodeImageFile(const std::string& path, Pixels& out, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) {
        error = "cannot open it";
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    // Stops when a read returns nothing, and whatever was read by then goes to the decoder.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f.get())) > 0;)
        bytes.insert(bytes.end(), buf, buf + n);
    return decodeImage(bytes.data(), bytes.size(), out, error);
}

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    // The last argument is the row stride: rows must follow each other without padding.
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace gles2
