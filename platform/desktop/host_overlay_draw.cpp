// Filled rectangles with centred captions in the game's font, straight onto the frame.
#include "platform/desktop/host_overlay_draw.h"

#include <algorithm>

#include "engine/assets.h"

namespace platform {

namespace {

void caption(SDL_Renderer* r, Fonts& fonts, const OverlayBox& b) {
    SDL_Surface* text = nullptr;
    try {
        text = fonts.renderWhite(b.caption, "arial.ttf", std::max(1, int(b.captionPixels)));
    } catch (const eng::AssetError&) {
        return;  // no font: the boxes alone still show what the host shows
    }
    if (!text) return;
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, text)) {
        // Shrunk to fit the box, never stretched.
        const float k = std::min({1.0f, b.w * 0.95f / float(text->w), b.h / float(text->h)});
        const SDL_FRect dst{b.x + (b.w - text->w * k) / 2, b.y + (b.h - text->h * k) / 2, text->w * k,
                            text->h * k};
        SDL_RenderCopyF(r, t, nullptr, &dst);
        SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(text);
}

}  // namespace

void drawHostOverlay(SDL_Renderer* r, Fonts& fonts, const std::vector<OverlayBox>& boxes) {
    if (boxes.empty()) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const OverlayBox& b : boxes) {
        SDL_SetRenderDrawColor(r, b.r, b.g, b.b, b.a);
        const SDL_FRect rect{b.x, b.y, b.w, b.h};
        SDL_RenderFillRectF(r, &rect);
        if (!b.caption.empty() && b.captionPixels > 0) caption(r, fonts, b);
    }
}

}  // namespace platform
