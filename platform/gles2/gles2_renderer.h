// Draws the engine's frames on OpenGL ES 2 / WebGL 1: one program, one draw call per batch of the
// draw list, offscreen pictures (the grid wave) through framebuffers. Knows nothing of windows:
// the caller makes a context current, and the desktop-free hosts (browser, phone) reuse it.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "platform/gles2/font_raster.h"

namespace gles2 {

class Gles2Renderer : public eng::FrameRenderer {
public:
    // Needs a current context; throws AssetError when the program cannot be made.
    Gles2Renderer(const eng::Assets& assets, FontRaster& fonts);
    ~Gles2Renderer() override;
    Gles2Renderer(const Gles2Renderer&) = delete;
    Gles2Renderer& operator=(const Gles2Renderer&) = delete;

    // Builds and draws the frame into the bound default framebuffer; throws AssetError naming an
    // image that cannot be read.
    void render(eng::Scene& scene, const eng::View& view) override;
    void draw(const eng::DrawList& list);
    // Called after the frame is drawn (the host's overlay, a picture of the frame).
    void setAfterDraw(std::function<void()> fn) { afterDraw_ = std::move(fn); }

    // Filled rectangles in frame pixels over what is drawn, straight alpha (the host's overlay).
    void fillRect(float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // White text centred in a box, shrunk to fit it, never stretched (the overlay's captions).
    void text(const std::string& text, const std::string& font, int pixels, float x, float y, float w,
              float h);

    // The frame just drawn, as 0xAARRGGBB pixels with the top row first.
    std::vector<uint32_t> readPixels(int width, int height) const;

    // Pictures a scene about to start holds are decoded here, a few a step, and made into
    // textures when first drawn; what an earlier prefetch decoded and nobody drew is let go of.
    void prefetch(const eng::Node& scene) override;
    bool prefetchStep(double seconds) override;

    size_t drawCalls() const { return drawCalls_; }
    size_t cachedTexts() const { return texts_.size(); }
    size_t cachedImages() const { return images_.size(); }

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    struct Target {
        Texture picture;
        GLuint framebuffer = 0;
    };

    const Texture* texture(const eng::TextureRef& ref);
    const Texture* image(std::string_view name);
    const Texture* embedded(const eng::TextureRef& ref);
    const Texture* labelText(const eng::TextureRef& ref);
    const Texture* textTexture(const std::string& text, const std::string& font, int px);
    static Texture upload(const Pixels& p);
    void prepareTargets(const eng::DrawList& list);
    void bindTarget(int target, const eng::DrawList& list);
    void setBlend(const eng::DrawBatch& b);
    void forgetOldTexts();
    void quad(const Texture& t, float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b,
              uint8_t a);

    const eng::Assets& assets_;
    FontRaster& fonts_;
    std::function<void()> afterDraw_;
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    GLint frameLoc_ = -1, flipLoc_ = -1, texLoc_ = -1;
    eng::DrawListBuilder builder_;
    eng::DrawList list_;
    std::vector<uint16_t> indices16_;
    std::unordered_map<std::string, Texture, StringHash, std::equal_to<>> images_;
    std::unordered_map<std::string, Texture, StringHash, std::equal_to<>> texts_;
    std::vector<Target> targets_;
    eng::Size frame_{0, 0};
    eng::PictureLifetime lifetime_;
    std::vector<std::string> toDecode_;
    std::unordered_map<std::string, Pixels, StringHash, std::equal_to<>> decoded_;
    std::string key_;
    float textScale_ = 1;
    uint64_t frameCount_ = 0;
    size_t drawCalls_ = 0;
};

}  // namespace gles2
