// Draws the engine's frames with an SDL renderer: one geometry call per batch of the draw list,
// textures from the asset folder and from label texts, cached.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/picture_loader.h"

namespace platform {

class SdlRenderer : public eng::FrameRenderer {
public:
    // `present`: show each frame on the window (off for memory surfaces).
    SdlRenderer(SDL_Renderer* renderer, const eng::Assets& assets, Fonts& fonts, bool present);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Builds and draws the frame; throws AssetError naming an image that cannot be read.
    void render(eng::Scene& scene, const eng::View& view) override;
    void draw(const eng::DrawList& list);

    // Starts decoding, on worker threads, the pictures of a scene about to start that are not held
    // yet, so that its first frame only makes their textures; what an earlier call decoded and
    // nobody drew is let go of.
    void prefetch(const eng::Node& scene) override;
    // The workers do the decoding: this waits for them, up to `seconds`.
    bool prefetchStep(double seconds) override { return loader_.waitIdle(seconds); }

    // Called with the renderer after the frame is drawn and before it is shown (window pictures).
    void setAfterDraw(std::function<void(SDL_Renderer*)> fn) { afterDraw_ = std::move(fn); }

    // Geometry calls of the last frame, and the list it drew.
    size_t drawCalls() const { return drawCalls_; }
    const eng::DrawList& lastList() const { return list_; }
    // Bytes of every texture held now (four a pixel).
    size_t textureBytes() const { return textureBytes_; }
    size_t cachedTexts() const { return texts_.size(); }
    // Pictures decoded and held; a screen's go with it, those the next one shows too stay.
    size_t cachedImages() const { return images_.size(); }

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };

    SDL_Texture* texture(const eng::TextureRef& ref);
    SDL_Texture* image(std::string_view name);
    SDL_Texture* embedded(const eng::TextureRef& ref);
    SDL_Texture* text(const eng::TextureRef& ref);
    SDL_Texture* fromSurface(SDL_Surface* s);
    void destroy(SDL_Texture* t);
    SDL_BlendMode blendMode(const eng::DrawBatch& b) const;
    struct Geometry {
        const eng::DrawVertex* v;
        int vertices;
        const uint32_t* i;
        int indices;
    };
    Geometry forSoftware(const eng::DrawList& list, const eng::DrawBatch& b, SDL_Texture* tex);
    void prepareTargets(const eng::DrawList& list);
    void forgetOldTexts();
    void decodeNew(const eng::DrawList& list);

    SDL_Renderer* r_;
    const eng::Assets& assets_;
    Fonts& fonts_;
    bool present_;
    std::function<void(SDL_Renderer*)> afterDraw_;

    eng::DrawListBuilder builder_;
    eng::DrawList list_;
    std::unordered_map<std::string, SDL_Texture*, StringHash, std::equal_to<>> images_;
    std::unordered_map<std::string, TextTexture, StringHash, std::equal_to<>> texts_;
    std::vector<SDL_Texture*> targets_;
    std::string key_;
    float textScale_ = 1;
    uint64_t frame_ = 0;
    eng::PictureLifetime lifetime_;
    std::vector<std::string_view> wanted_;
    PictureLoader loader_;
    size_t drawCalls_ = 0;
    size_t textureBytes_ = 0;
    SDL_BlendMode premultiplied_;
    bool software_ = false;
    std::vector<eng::DrawVertex> softV_;
    std::vector<uint32_t> softI_;
};

}  // namespace platform
