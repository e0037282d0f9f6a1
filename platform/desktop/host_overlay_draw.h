// Draws what the host shows over the game (banners, ad panels, prompts) on top of a frame.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/desktop/fonts.h"
#include "platform/host_overlay.h"

namespace platform {

void drawHostOverlay(SDL_Renderer* r, Fonts& fonts, const std::vector<OverlayBox>& boxes);

}  // namespace platform
