// Font files opened through SDL_ttf, cached by file and pixel size.
#include "platform/desktop/fonts.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Opens fonts through SDL_ttf on first use and keeps them for the object's lifetime, so measuring
// and drawing share one handle per file and pixel size. Both measure() and renderWhite() go
// through get(), which throws when a font cannot be opened. Callers only borrow the handles: the
// destructor closes them, and the assets must outlive the object.
Fonts::Fonts(const eng::Assets& assets) : assets_(assets) {
    // Counted by SDL_ttf, so every Fonts pairs its own init with a quit.
    ttf_ = TTF_Init() == 0;
}

Fonts::~Fonts() {
    // Fonts are closed before TTF_Quit, as they may not be closed once the library has shut down.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ttf_) TTF_Quit();
}

TTF_Font* Fonts::get(const std::string& file, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    const std::string key = file + "@" + std::to_string(pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string path = assets_.path(file);
    if (!ttf_) throw eng::AssetError(file + ": cannot open the font (" + std::string(TTF_GetError()) + ")");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) throw eng::AssetError(file + ": cannot read the font (" + std::string(TTF_GetError()) + ")");
    fonts_.emplace(key, font);
    return font;
}

eng::Size Fonts::measure(const std::string& text, const std::string& file, float size) {
    // A size of 12.6 opens the 13 pixel font and scales the result by 12.6 / 13, about 0.97; 0.3
    // opens size 1 and scales by 0.3.
    const int px = std::max(1, int(std::lround(size)));
    TTF_Font* font = get(file, px);
    // A fractional size is measured at the nearest whole one and scaled.
    const float k = size > 0 ? size / float(px) : 1.0f;
    int widest = 0, lines = 0;
    size_t from = 0;
    while (true) {
        const size_t nl = text.find('\n', from);
        const std::string line = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        int w = 0, h = 0;
        // An empty line adds no width but is still counted below, so a text ending in a newline is
        // one line higher.
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    const int height = lines == 1 ? TTF_FontHeight(font) : lines * TTF_FontLineSkip(font);
    return {float(widest) * k, float(height) * k};
}

SDL_Surface* Fonts::renderWhite(const std::string& text, const std::string& file, int pixelSize) {
    if (text.empty()) return nullptr;
    TTF_Font* font = get(file, pixelSize);
    const SDL_Color white{255, 255, 255, 255};
    if (text.find('\n') == std::string::npos) return TTF_RenderUTF8_Blended(font, text.c_str(), white);
    // A wrap width of 0 breaks at newlines only.
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
}

}  // namespace platform
