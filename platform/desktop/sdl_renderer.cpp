// The SDL drawing path shared by the window and the offscreen pictures.
#include "platform/desktop/sdl_renderer.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/label.h"
#include "engine/particle.h"

namespace platform {

namespace {

// A text texture not drawn for this many frames is let go.
constexpr uint64_t kTextIdleFrames = 120;

SDL_BlendFactor factor(int gl, bool& ok) {
    switch (gl) {
        case 0: return SDL_BLENDFACTOR_ZERO;
        case 1: return SDL_BLENDFACTOR_ONE;
        case 768: return SDL_BLENDFACTOR_SRC_COLOR;
        case 769: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case 770: return SDL_BLENDFACTOR_SRC_ALPHA;
        case 771: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case 772: return SDL_BLENDFACTOR_DST_ALPHA;
        case 773: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case 774: return SDL_BLENDFACTOR_DST_COLOR;
        case 775: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        default: ok = false; return SDL_BLENDFACTOR_ONE;
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const eng::Assets& assets, Fonts& fonts, bool present)
    : r_(renderer), assets_(assets), fonts_(fonts), present_(present) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [name, t] : images_) SDL_DestroyTexture(t);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (SDL_Texture* t : targets_) SDL_DestroyTexture(t);
}

void SdlRenderer::render(eng::Scene& scene, const eng::View& view) {
    // Text is set at the size it will show on the frame, so it stays sharp when stretched.
    textScale_ = std::max(0.25f, view.scaleY());
    builder_.build(scene, view, list_);
    draw(list_);
    if (afterDraw_) afterDraw_(r_);
    if (present_) SDL_RenderPresent(r_);
}

void SdlRenderer::prepareTargets(const eng::DrawList& list) {
    const int w = int(list.frame.width), h = int(list.frame.height);
    if (w != targetW_ || h != targetH_) {
        for (SDL_Texture* t : targets_) SDL_DestroyTexture(t);
        targets_.clear();
        targetW_ = w;
        targetH_ = h;
    }
    while (int(targets_.size()) < list.targets) {
        SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) throw eng::AssetError(std::string("cannot make an offscreen picture: ") + SDL_GetError());
        targets_.push_back(t);
    }
    for (int i = 0; i < list.targets; ++i) {
        SDL_SetRenderTarget(r_, targets_[size_t(i)]);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
    }
}

void SdlRenderer::draw(const eng::DrawList& list) {
    ++frame_;
    prepareTargets(list);
    SDL_SetRenderTarget(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);

    int current = -1;
    drawCalls_ = 0;
    for (const eng::DrawBatch& b : list.batches) {
        if (b.target != current) {
            SDL_SetRenderTarget(r_, b.target < 0 ? nullptr : targets_[size_t(b.target)]);
            current = b.target;
        }
        SDL_Texture* tex = texture(b.texture);
        if (!tex) continue;
        if (SDL_SetTextureBlendMode(tex, blendMode(b)) != 0) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        const eng::DrawVertex* v = list.vertices.data() + b.firstVertex;
        if (software_) v = unrotatedForSoftware(list, b);
        const int stride = int(sizeof(eng::DrawVertex));
        SDL_RenderGeometryRaw(r_, tex, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->r), stride, &v->u,
                              stride, int(b.vertexCount), list.indices.data() + b.firstIndex, int(b.indexCount),
                              int(sizeof(uint32_t)));
        ++drawCalls_;
    }
    if (current != -1) SDL_SetRenderTarget(r_, nullptr);
    if (frame_ % 60 == 0) forgetOldTexts();
}

// The software renderer draws a batch's axis-aligned quads as rectangle copies, which honour flips
// but not a picture turned by a quarter: it would come out mirrored. Moving one corner by a
// thousandth of a pixel sends such a quad down the triangle path, which maps it right.
const eng::DrawVertex* SdlRenderer::unrotatedForSoftware(const eng::DrawList& list, const eng::DrawBatch& b) {
    const eng::DrawVertex* v = list.vertices.data() + b.firstVertex;
    const uint32_t* idx = list.indices.data() + b.firstIndex;
    bool copied = false;
    for (uint32_t q = 0; q + 6 <= b.indexCount; q += 6) {
        const uint32_t i0 = idx[q], i1 = idx[q + 1], i2 = idx[q + 2], i3 = idx[q + 5];
        // Only the quads the list makes: corners 0, 1, 2 and 0, 2, 3.
        if (idx[q + 3] != i0 || idx[q + 4] != i2 || i3 >= b.vertexCount || i0 >= b.vertexCount ||
            i1 >= b.vertexCount || i2 >= b.vertexCount)
            continue;
        const uint32_t c[4] = {i0, i1, i2, i3};
        bool quarter = false;
        for (int e = 0; e < 4; ++e) {
            const eng::DrawVertex &p = v[c[e]], &n = v[c[(e + 1) % 4]];
            // Along a vertical edge u should stay put, along a horizontal one v should.
            if ((p.x == n.x && p.u != n.u) || (p.y == n.y && p.v != n.v)) quarter = true;
        }
        if (!quarter) continue;
        if (!copied) {
            scratch_.assign(v, v + b.vertexCount);
            v = scratch_.data();
            copied = true;
        }
        scratch_[i0].x += 1e-3f;
    }
    return v;
}

SDL_BlendMode SdlRenderer::blendMode(const eng::DrawBatch& b) const {
    if (b.texture.kind == eng::TextureKind::Target) return premultiplied_;
    // Pictures here are straight alpha: where a particle file asks for "one" as the source factor
    // (written for premultiplied pictures) source alpha gives the same look.
    const int src = b.blend.src == 1 ? 770 : b.blend.src;
    const int dst = b.blend.dst;
    if (src == 770 && dst == 771) return SDL_BLENDMODE_BLEND;
    if (src == 770 && dst == 1) return SDL_BLENDMODE_ADD;
    bool ok = true;
    const SDL_BlendFactor s = factor(src, ok), d = factor(dst, ok);
    if (!ok) return SDL_BLENDMODE_BLEND;
    return SDL_ComposeCustomBlendMode(s, d, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Texture* SdlRenderer::texture(const eng::TextureRef& ref) {
    switch (ref.kind) {
        case eng::TextureKind::Image: return image(ref.name);
        case eng::TextureKind::Embedded: return embedded(ref);
        case eng::TextureKind::Text: return text(ref);
        case eng::TextureKind::Target:
            return ref.target >= 0 && size_t(ref.target) < targets_.size() ? targets_[size_t(ref.target)]
                                                                            : nullptr;
    }
    return nullptr;
}

SDL_Texture* SdlRenderer::fromSurface(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* SdlRenderer::image(std::string_view name) {
    if (auto it = images_.find(name); it != images_.end()) return it->second;
    const std::string file(name);
    const std::string path = assets_.path(file);  // throws, naming the file, when it is missing
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) throw eng::AssetError(file + ": cannot read the image (" + std::string(IMG_GetError()) + ")");
    SDL_Texture* t = fromSurface(s);
    if (!t) throw eng::AssetError(file + ": cannot make a texture (" + std::string(SDL_GetError()) + ")");
    images_.emplace(file, t);
    return t;
}

SDL_Texture* SdlRenderer::embedded(const eng::TextureRef& ref) {
    if (auto it = images_.find(ref.name); it != images_.end()) return it->second;
    const auto* effect = static_cast<const eng::ParticleEffect*>(ref.node);
    const std::vector<uint8_t>& bytes = effect->config().textureImage;
    const std::string key(ref.name);
    SDL_Surface* s =
        bytes.empty() ? nullptr : IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!s) throw eng::AssetError(key + ": cannot read its embedded image (" + std::string(IMG_GetError()) + ")");
    SDL_Texture* t = fromSurface(s);
    if (!t) throw eng::AssetError(key + ": cannot make a texture (" + std::string(SDL_GetError()) + ")");
    images_.emplace(key, t);
    return t;
}

SDL_Texture* SdlRenderer::text(const eng::TextureRef& ref) {
    const auto* label = static_cast<const eng::Label*>(ref.node);
    const int px = std::max(1, int(std::lround(label->fontSize() * textScale_)));
    // Keyed by what the texture shows, so a label changing its text makes one new texture and
    // labels showing the same text share one.
    key_.clear();
    key_ += label->font();
    key_ += '\x1f';
    key_ += std::to_string(px);
    key_ += '\x1f';
    key_ += label->getString();
    if (auto it = texts_.find(key_); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Surface* s = fonts_.renderWhite(label->getString(), label->font(), px);
    if (!s) return nullptr;
    SDL_Texture* t = fromSurface(s);
    if (!t) return nullptr;
    texts_.emplace(key_, TextTexture{t, frame_});
    return t;
}

void SdlRenderer::forgetOldTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
