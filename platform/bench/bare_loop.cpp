// Recorded frames through plain SDL calls: what drawing those frames costs with nothing of ours.
#include "platform/bench/bare_loop.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/particle.h"
#include "platform/desktop/fonts.h"

namespace bench {

// Builds one texture for each table entry up front, then redraws recorded frames from those
// textures with plain SDL calls. A batch's source number indexes sources_ directly, so that vector
// must keep the table's order. draw first sizes and clears the offscreen pictures, then the
// window, and then replays the batches in their recorded order, switching targets as they ask.
// Each texture carries the blend mode last set on it, which setMode compares to avoid repeated SDL
// calls.
BareLoop::BareLoop(SDL_Renderer* r, const eng::Assets& assets, platform::Fonts& fonts,
                   const TextureTable& table, const StandIns& standIns, float textScale)
    : r_(r) {
    // Result = source + destination * (1 - source alpha). Colour blended onto a cleared offscreen
    // picture is already multiplied by its alpha: white at alpha 0.5 is stored as 0.5, and plain
    // alpha blending would multiply it again, to 0.25.
    premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    for (size_t i = 0; i < table.sources().size(); ++i) {
        const TextureSource& s = table.sources()[i];
        SDL_Surface* surface = nullptr;
        if (s.kind == eng::TextureKind::Image && assets.exists(s.name)) {
            surface = IMG_Load(assets.path(s.name).c_str());
        } else if (s.kind == eng::TextureKind::Text) {
            // At the pixel size the game's renderer makes it.
            surface =
                fonts.renderWhite(s.text, s.name, std::max(1, int(std::lround(s.fontSize * textScale))));
        } else if (const eng::ParticleEffect* e = standIns.effect(int(i));
                   e && !e->config().textureImage.empty()) {
            const std::vector<uint8_t>& bytes = e->config().textureImage;
            // SDL reads these bytes in place without copying them; the 1 has the reader closed
            // even when decoding fails.
            surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        }
        Texture t;
        if (surface) {
            t.texture = SDL_CreateTextureFromSurface(r_, surface);
            SDL_FreeSurface(surface);
            if (t.texture) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
        }
        // Pushed even when no picture could be made, since a skipped entry would shift every later
        // index; draw passes over the null texture.
        sources_.push_back(t);
    }
}

// The renderer is borrowed, and destroying it frees its textures too, so this object has to go
// first.
BareLoop::~BareLoop() {
    for (Texture& t : sources_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (Texture& t : targets_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

void BareLoop::setMode(Texture& t, SDL_BlendMode mode) {
    if (t.mode == mode) return;
    SDL_SetTextureBlendMode(t.texture, mode);
    t.mode = mode;
}

void BareLoop::draw(const RecordedFrame& f) {
    // Offscreen pictures are made on the first frame that has them (drawn once before the timing).
    targets_.resize(std::max(targets_.size(), f.targets.size()));
    // New entries start at size 0, so a target of any real size mismatches below and gets its
    // texture made.
    targetWidths_.resize(targets_.size(), 0);
    targetHeights_.resize(targets_.size(), 0);
    for (size_t i = 0; i < f.targets.size(); ++i) {
        if (targetWidths_[i] != f.targets[i].width || targetHeights_[i] != f.targets[i].height) {
            if (targets_[i].texture) SDL_DestroyTexture(targets_[i].texture);
            // A new texture starts with SDL's own blend mode, so the remembered one is reset to
            // invalid; otherwise setMode could find it equal and skip the call.
            targets_[i] = {SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             f.targets[i].width, f.targets[i].height),
                           SDL_BLENDMODE_INVALID};
            targetWidths_[i] = f.targets[i].width;
            targetHeights_[i] = f.targets[i].height;
            setMode(targets_[i], premultiplied_);
        }
        SDL_SetRenderTarget(r_, targets_[i].texture);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        // Transparent, so that parts no batch covers leave what lies beneath unchanged when the
        // picture is sampled.
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
    }
    SDL_SetRenderTarget(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    // Matches the window target set just above, so a frame without offscreen pictures never
    // switches targets in the loop.
    int current = -1;
    for (const RecordedFrame::Batch& b : f.batches) {
        if (b.target != current) {
            SDL_SetRenderTarget(r_, b.target < 0 ? nullptr : targets_[size_t(b.target)].texture);
            current = b.target;
        }
        Texture* t = b.source >= 0 ? &sources_[size_t(b.source)] : &targets_[size_t(b.sampled)];
        if (!t->texture) continue;
        // Additive particles, else plain alpha blending; offscreen pictures keep theirs.
        if (b.source >= 0) setMode(*t, b.blend.dst == 1 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        // The pointer starts at the batch's first vertex, so its indices count from there: with
        // firstVertex 8, index 0 is vertex 8.
        const eng::DrawVertex* v = f.vertices.data() + b.firstVertex;
        const int stride = int(sizeof(eng::DrawVertex));
        SDL_RenderGeometryRaw(r_, t->texture, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->r),
                              stride, &v->u, stride, int(b.vertexCount), f.indices.data() + b.firstIndex,
                              int(b.indexCount), int(sizeof(uint32_t)));
    }
    // Hands the window back as the target, which the caller's pixel reads rely on.
    if (current != -1) SDL_SetRenderTarget(r_, nullptr);
}

}  // namespace bench
