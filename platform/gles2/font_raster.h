// TrueType fonts from the asset folder through stb_truetype: label measuring and white text
// pictures, without SDL, for the GLES2 renderer and the web runtime.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/engine.h"
#include "platform/gles2/image_decode.h"

namespace gles2 {

class FontRaster {
public:
    explicit FontRaster(const eng::Assets& assets);
    ~FontRaster();
    FontRaster(const FontRaster&) = delete;
    FontRaster& operator=(const FontRaster&) = delete;

    // Size in points of text set at `size` points: the widest line by the lines' height. Throws
    // AssetError naming a font file that cannot be read.
    eng::Size measure(const std::string& text, const std::string& file, float size);
    // White text on transparent at a pixel size, one line per newline; false for empty text.
    bool renderWhite(const std::string& text, const std::string& file, int pixelSize, Pixels& out);

private:
    struct Font;
    Font& font(const std::string& file);

    const eng::Assets& assets_;
    std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;
};

class RasterTextMeasurer : public eng::TextMeasurer {
public:
    explicit RasterTextMeasurer(FontRaster& fonts) : fonts_(fonts) {}
    eng::Size measure(const std::string& text, const std::string& font, float size) override {
        return fonts_.measure(text, font, size);
    }

private:
    FontRaster& fonts_;
};

}  // namespace gles2
