// The SDL drawing path shared by the window and the offscreen pictures.
#include "platform/desktop/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/label.h"
#include "engine/particle.h"

namespace platform {

namespace {

// A text texture not drawn for this many frames is let go.
constexpr uint64_t kTextIdleFrames = 120;

SDL_BlendFactor factor(int gl, bool& ok) {
    switch (gl) {
        case 0:
            return SDL_BLENDFACTOR_ZERO;
        case 1:
            return SDL_BLENDFACTOR_ONE;
        case 768:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case 769:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case 770:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case 771:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case 772:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case 773:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case 774:
            return SDL_BLENDFACTOR_DST_COLOR;
        case 775:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        default:
            ok = false;
            return SDL_BLENDFACTOR_ONE;
    }
}

}  // namespace

namespace {
std::vector<Uint32> textureFormats(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return {};
    return {info.texture_formats, info.texture_formats + info.num_texture_formats};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const eng::Assets& assets, Fonts& fonts, bool present)
    : r_(renderer), assets_(assets), fonts_(fonts), present_(present), loader_(textureFormats(renderer)) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [name, t] : images_) destroy(t);
    for (auto& [key, t] : texts_) destroy(t.texture);
    for (SDL_Texture* t : targets_) destroy(t);
}

namespace {
size_t bytesOf(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return size_t(w) * size_t(h) * 4;
}
}  // namespace

void SdlRenderer::destroy(SDL_Texture* t) {
    if (!t) return;
    textureBytes_ -= std::min(textureBytes_, bytesOf(t));
    SDL_DestroyTexture(t);
}

void SdlRenderer::render(eng::Scene& scene, const eng::View& view) {
    // Text is set at the size it will show on the frame, so it stays sharp when stretched.
    textScale_ = std::max(0.25f, view.scaleY());
    builder_.build(scene, view, list_);
    // The last screen's pictures go before the new one's are made, so both are never held at once.
    lifetime_.update(scene, list_, images_, [this](SDL_Texture* t) { destroy(t); });
    draw(list_);
    if (afterDraw_) afterDraw_(r_);
    if (present_) SDL_RenderPresent(r_);
}

// Offscreen pictures are kept from frame to frame while their size stays; those no longer
// needed are let go.
void SdlRenderer::prepareTargets(const eng::DrawList& list) {
    while (targets_.size() > list.targets.size()) {
        destroy(targets_.back());
        targets_.pop_back();
    }
    targets_.resize(list.targets.size(), nullptr);
    for (size_t i = 0; i < targets_.size(); ++i) {
        const int w = list.targets[i].width, h = list.targets[i].height;
        int tw = 0, th = 0;
        if (targets_[i]) SDL_QueryTexture(targets_[i], nullptr, nullptr, &tw, &th);
        if (targets_[i] && tw == w && th == h) continue;
        destroy(targets_[i]);
        targets_[i] = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!targets_[i]) throw eng::AssetError(std::string("cannot make an offscreen picture: ") + SDL_GetError());
        textureBytes_ += bytesOf(targets_[i]);
    }
    for (size_t i = 0; i < targets_.size(); ++i) {
        SDL_SetRenderTarget(r_, targets_[i]);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
    }
}

void SdlRenderer::prefetch(const eng::Node& scene) {
    std::vector<std::string_view> pictures;
    eng::picturesOf(scene, pictures);
    loader_.forgetUntaken();
    for (std::string_view name : pictures) {
        if (images_.count(name)) continue;
        const std::string file(name);
        if (assets_.exists(file)) loader_.request(name, assets_.path(file));
    }
}

// A frame's new pictures are decoded side by side on the loader's threads rather than one after
// another as the batches reach them (those prefetched are ready or on their way); the textures
// are then made here. One that cannot be read is left for image(), which names it.
void SdlRenderer::decodeNew(const eng::DrawList& list) {
    wanted_.clear();
    bool anyRequested = false;
    for (const eng::DrawBatch& b : list.batches) {
        if (b.texture.kind != eng::TextureKind::Image || images_.count(b.texture.name)) continue;
        if (std::find(wanted_.begin(), wanted_.end(), b.texture.name) != wanted_.end()) continue;
        wanted_.push_back(b.texture.name);
        anyRequested = anyRequested || loader_.requested(b.texture.name);
    }
    if (wanted_.size() < 2 && !anyRequested) return;
    for (std::string_view name : wanted_) {
        const std::string file(name);
        if (assets_.exists(file)) loader_.request(name, assets_.path(file));
    }
    for (std::string_view name : wanted_)
        if (SDL_Surface* s = loader_.take(name))
            if (SDL_Texture* t = fromSurface(s)) images_.emplace(std::string(name), t);
}

void SdlRenderer::draw(const eng::DrawList& list) {
    ++frame_;
    decodeNew(list);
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
        if (SDL_SetTextureBlendMode(tex, blendMode(b)) != 0)
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        Geometry g{list.vertices.data() + b.firstVertex, int(b.vertexCount),
                   list.indices.data() + b.firstIndex, int(b.indexCount)};
        if (software_) g = forSoftware(list, b, tex);
        const int stride = int(sizeof(eng::DrawVertex));
        SDL_RenderGeometryRaw(r_, tex, &g.v->x, stride, reinterpret_cast<const SDL_Color*>(&g.v->r), stride,
                              &g.v->u, stride, g.vertices, g.i, g.indices, int(sizeof(uint32_t)));
        ++drawCalls_;
    }
    if (current != -1) SDL_SetRenderTarget(r_, nullptr);
    if (frame_ % 60 == 0) forgetOldTexts();
}

// SDL's software renderer (2.26) has two ways to draw geometry. Two triangles that make an upright
// rectangle split along its top-left to bottom-right diagonal are drawn as a rectangle copy: fast
// and exact, but it mirrors a picture that is turned by a quarter instead of turning it. Other
// triangles are rasterised, which goes wrong (wrapped pictures, crashes) for triangles large in
// both screen pixels and texels. So upright quads are split along that diagonal, quarter-turned
// ones are moved off the rectangle path by a thousandth of a pixel, and large turned quads are
// cut into pieces.
SdlRenderer::Geometry SdlRenderer::forSoftware(const eng::DrawList& list, const eng::DrawBatch& b,
                                               SDL_Texture* tex) {
    const eng::DrawVertex* v = list.vertices.data() + b.firstVertex;
    const uint32_t* idx = list.indices.data() + b.firstIndex;
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    constexpr float kPiece = 256;  // pixels and texels a piece may span
    softV_.clear();
    softI_.clear();
    auto push = [this](const eng::DrawVertex& x) {
        softV_.push_back(x);
        return uint32_t(softV_.size() - 1);
    };
    uint32_t q = 0;
    for (; q + 6 <= b.indexCount; q += 6) {
        const uint32_t a = idx[q], c1 = idx[q + 1], c2 = idx[q + 2], d = idx[q + 5];
        if (idx[q + 3] != a || idx[q + 4] != c2) {
            for (uint32_t k = 0; k < 6; ++k) softI_.push_back(push(v[idx[q + k]]));
            continue;
        }
        const eng::DrawVertex c[4] = {v[a], v[c1], v[c2], v[d]};
        bool upright = true, quarter = false;
        for (int e = 0; e < 4; ++e) {
            const eng::DrawVertex &p = c[e], &n = c[(e + 1) % 4];
            if (p.x != n.x && p.y != n.y) upright = false;
            // Along a vertical edge u should stay put, along a horizontal one v should.
            if ((p.x == n.x && p.u != n.u) || (p.y == n.y && p.v != n.v)) quarter = true;
        }
        if (upright && !quarter) {
            int tl = 0;
            for (int k = 1; k < 4; ++k)
                if (c[k].x <= c[tl].x && c[k].y <= c[tl].y) tl = k;
            // The copy cuts its corners, and the part of the picture it copies, down to whole
            // pixels; rounding them first keeps the edges where the pixel centres put them, and
            // neighbouring quads (the grid's tiles) without seams or a shifted picture.
            const uint32_t base = uint32_t(softV_.size());
            for (int k = 0; k < 4; ++k) {
                eng::DrawVertex x = c[(tl + k) % 4];
                x.x = std::round(x.x);
                x.y = std::round(x.y);
                x.u = std::round(x.u * float(tw)) / float(tw);
                x.v = std::round(x.v * float(th)) / float(th);
                push(x);
            }
            // Corners run round the quad, so tl + 2 is the bottom-right one.
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) softI_.push_back(base + k);
            continue;
        }
        auto span = [tw, th](const eng::DrawVertex& p, const eng::DrawVertex& n) {
            const float px = std::hypot(n.x - p.x, n.y - p.y);
            const float tx = std::hypot((n.u - p.u) * float(tw), (n.v - p.v) * float(th));
            return std::max(1, int(std::ceil(std::max(px, tx) / kPiece)));
        };
        const int nx = span(c[0], c[1]), ny = span(c[0], c[3]);
        const uint32_t base = uint32_t(softV_.size());
        for (int j = 0; j <= ny; ++j) {
            const float t = float(j) / float(ny);
            for (int i = 0; i <= nx; ++i) {
                const float s = float(i) / float(nx);
                auto mix = [s, t](float p0, float p1, float p2, float p3) {
                    return (p0 * (1 - s) + p1 * s) * (1 - t) + (p3 * (1 - s) + p2 * s) * t;
                };
                eng::DrawVertex x = c[0];
                x.x = mix(c[0].x, c[1].x, c[2].x, c[3].x);
                x.y = mix(c[0].y, c[1].y, c[2].y, c[3].y);
                x.u = mix(c[0].u, c[1].u, c[2].u, c[3].u);
                x.v = mix(c[0].v, c[1].v, c[2].v, c[3].v);
                if (quarter && (i + j) % 2) x.x += 1e-3f;
                push(x);
            }
        }
        const auto row = uint32_t(nx + 1);
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                const uint32_t p00 = base + uint32_t(j) * row + uint32_t(i), p10 = p00 + 1, p01 = p00 + row,
                               p11 = p01 + 1;
                for (uint32_t k : {p00, p10, p11, p00, p11, p01}) softI_.push_back(k);
            }
        }
    }
    for (; q < b.indexCount; ++q) softI_.push_back(push(v[idx[q]]));
    return {softV_.data(), int(softV_.size()), softI_.data(), int(softI_.size())};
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
        case eng::TextureKind::Image:
            return image(ref.name);
        case eng::TextureKind::Embedded:
            return embedded(ref);
        case eng::TextureKind::Text:
            return text(ref);
        case eng::TextureKind::Target:
            return ref.target >= 0 && size_t(ref.target) < targets_.size() ? targets_[size_t(ref.target)]
                                                                           : nullptr;
    }
    return nullptr;
}

SDL_Texture* SdlRenderer::fromSurface(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textureBytes_ += bytesOf(t);
    }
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
    if (!s)
        throw eng::AssetError(key + ": cannot read its embedded image (" + std::string(IMG_GetError()) + ")");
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
            destroy(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
