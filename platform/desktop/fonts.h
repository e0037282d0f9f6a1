// TrueType fonts from the asset folder, opened once per size, and label measuring with them.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

#include "engine/assets.h"
#include "engine/engine.h"

namespace platform {

class Fonts {
public:
    explicit Fonts(const eng::Assets& assets);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font file at a pixel size; throws AssetError naming the file when it cannot be opened.
    TTF_Font* get(const std::string& file, int pixelSize);
    // Size in points of text set at `size` points: the widest line by the lines' height.
    eng::Size measure(const std::string& text, const std::string& file, float size);
    // White text on transparent, one line per newline; null for empty text.
    SDL_Surface* renderWhite(const std::string& text, const std::string& file, int pixelSize);

private:
    const eng::Assets& assets_;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    bool ttf_ = false;
};

// Makes labels as wide and high as the font really sets them.
class TtfTextMeasurer : public eng::TextMeasurer {
public:
    explicit TtfTextMeasurer(Fonts& fonts) : fonts_(fonts) {}
    eng::Size measure(const std::string& text, const std::string& font, float size) override {
        return fonts_.measure(text, font, size);
    }

private:
    Fonts& fonts_;
};

}  // namespace platform
