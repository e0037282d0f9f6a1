// The window bench's yardstick: recorded frames drawn with SDL alone, one geometry call per batch,
// from the same pictures and texts as the game's renderer, all made before anything is timed.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/bench/recorded_frame.h"

namespace eng {
class Assets;
}
namespace platform {
class Fonts;
}

namespace bench {

class BareLoop {
public:
    // `textScale`: the frame pixels a canvas point takes, which texts are made at.
    BareLoop(SDL_Renderer* r, const eng::Assets& assets, platform::Fonts& fonts, const TextureTable& table,
             const StandIns& standIns, float textScale);
    ~BareLoop();
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;

    // Draws the frame, not shown: the caller presents it.
    void draw(const RecordedFrame& f);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    };
    void setMode(Texture& t, SDL_BlendMode mode);

    SDL_Renderer* r_;
    std::vector<Texture> sources_;  // one a table entry
    std::vector<Texture> targets_;
    std::vector<int> targetWidths_, targetHeights_;
    SDL_BlendMode premultiplied_;
};

}  // namespace bench
