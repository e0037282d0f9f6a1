// The desktop renderer against the shared pixel checks, and what only its PNG shots do.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/desktop/fonts.h"
#include "platform/desktop/offscreen.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/testing/render_expectations.h"

namespace rendertest {

namespace {

// Lets the shared RendererTest checks draw through SDL without a window. A shot renders the engine
// once offscreen and copies the surface into a Picture, while keep returns a Canvas whose renderer
// lives on from frame to frame, so its text and image caches can be counted. Both deliver rows
// packed without padding. Two further tests cover renderShot, which writes a PNG file.
class SdlBackend : public Backend {
public:
    void useFonts(const eng::Assets& assets) override {
        fonts_ = std::make_unique<platform::Fonts>(assets);
        measurer_ = std::make_unique<platform::TtfTextMeasurer>(*fonts_);
    }
    eng::TextMeasurer* measurer() override { return measurer_.get(); }
    bool shot(eng::Engine& engine, Picture& out, std::string& error) override {
        SDL_Surface* s = platform::renderOffscreen(engine, error);
        if (!s) return false;
        out.w = s->w;
        out.h = s->h;
        out.px.resize(size_t(s->w) * size_t(s->h));
        for (int y = 0; y < s->h; ++y) {
            // A surface row may be padded, so its start is found by pitch in bytes, while out.px
            // is packed at w pixels a row: with w = 640, row 2 goes to index 1280.
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            std::copy(row, row + s->w, out.px.begin() + ptrdiff_t(y) * s->w);
        }
        SDL_FreeSurface(s);
        return true;
    }

    // A software renderer on a memory surface, kept across frames.
    class Canvas : public Kept {
    public:
        // Members are built in the order they are declared: the surface, the SDL renderer drawing
        // on it, then the SdlRenderer using that. The closing false leaves out SDL_RenderPresent.
        Canvas(eng::Engine& e, platform::Fonts& fonts)
            : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888)),
              sdl_(SDL_CreateSoftwareRenderer(surface_)),
              renderer_(std::make_unique<platform::SdlRenderer>(sdl_, e.assets(), fonts, false)),
              engine_(e) {}
        // SdlRenderer's destructor destroys textures that belong to sdl_, so it has to run first;
        // left to the member's own destruction it would run after sdl_ was gone.
        ~Canvas() override {
            renderer_.reset();
            SDL_DestroyRenderer(sdl_);
            SDL_FreeSurface(surface_);
        }
        void frame() override { renderer_->render(*engine_.runningScene(), *engine_.view()); }
        size_t cachedTexts() const override { return renderer_->cachedTexts(); }
        size_t cachedImages() const override { return renderer_->cachedImages(); }
        eng::FrameRenderer& renderer() override { return *renderer_; }
        Picture picture() const override {
            Picture p;
            p.w = surface_->w;
            p.h = surface_->h;
            for (int y = 0; y < p.h; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                                    size_t(y) * size_t(surface_->pitch));
                p.px.insert(p.px.end(), row, row + p.w);
            }
            return p;
        }

    private:
        SDL_Surface* surface_;
        SDL_Renderer* sdl_;
        std::unique_ptr<platform::SdlRenderer> renderer_;
        eng::Engine& engine_;
    };
    std::unique_ptr<Kept> keep(eng::Engine& engine) override {
        // Fonts already set up by useFonts are kept, so the measurer and the canvas work with the
        // same ones.
        if (!fonts_) useFonts(engine.assets());
        return std::make_unique<Canvas>(engine, *fonts_);
    }

private:
    std::unique_ptr<platform::Fonts> fonts_;
    std::unique_ptr<platform::TtfTextMeasurer> measurer_;
};

}  // namespace

std::unique_ptr<Backend> makeBackend() {
    return std::make_unique<SdlBackend>();
}

TEST_F(RendererTest, ShotOfAnUnreadableImageWritesNoFile) {
    start();
    unreadable("broken.png");
    sprite(scene_, "broken.png", {0, 0});
    std::string error;
    // A single new picture is loaded by SdlRenderer::image, which throws with the file name;
    // renderShot has to turn that into false and a message.
    EXPECT_FALSE(platform::renderShot(t_->engine(), file("out.png"), error));
    EXPECT_NE(error.find("broken.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file("out.png")));
}

TEST_F(RendererTest, ShotWritesAPngOfTheFrameSize) {
    // A size other than Canvas's 1024x768 shows that the PNG follows the engine's frame.
    start(frame(640, 480));
    solid("red.png", 10, 10, kRed);
    sprite(scene_, "red.png", {0, 0});
    std::string error;
    ASSERT_TRUE(platform::renderShot(t_->engine(), file("out.png"), error)) << error;
    SDL_Surface* s = IMG_Load(file("out.png").c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 480);
    SDL_FreeSurface(s);
}

}  // namespace rendertest
