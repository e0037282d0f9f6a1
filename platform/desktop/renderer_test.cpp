// The desktop renderer against the shared pixel checks, and what only its PNG shots do.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/offscreen.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/testing/render_expectations.h"

namespace rendertest {

namespace {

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
        Canvas(eng::Engine& e, platform::Fonts& fonts)
            : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888)),
              sdl_(SDL_CreateSoftwareRenderer(surface_)),
              renderer_(std::make_unique<platform::SdlRenderer>(sdl_, e.assets(), fonts, false)),
              engine_(e) {}
        ~Canvas() override {
            renderer_.reset();
            SDL_DestroyRenderer(sdl_);
            SDL_FreeSurface(surface_);
        }
        void frame() override { renderer_->render(*engine_.runningScene(), *engine_.view()); }
        size_t cachedTexts() const override { return renderer_->cachedTexts(); }
        size_t cachedImages() const override { return renderer_->cachedImages(); }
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
    solid("good.png", 8, 8, kRed);
    std::string bytes;
    {
        std::ifstream in(file("good.png"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.resize(40);  // the header the engine reads, then nothing an image reader can use
    t_->addFile("broken.png", bytes);
    sprite(scene_, "broken.png", {0, 0});
    std::string error;
    EXPECT_FALSE(platform::renderShot(t_->engine(), file("out.png"), error));
    EXPECT_NE(error.find("broken.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file("out.png")));
}

TEST_F(RendererTest, ShotWritesAPngOfTheFrameSize) {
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

// Pictures prefetched for a scene about to start, shown, hidden, missing or unreadable: its frames
// are the same as without, only what shows becomes a texture, and the unreadable one is still
// named when it shows.
TEST_F(RendererTest, PrefetchedPicturesDrawAsReadOnes) {
    start();
    solid("red.png", 40, 40, kRed);
    solid("blue.png", 40, 40, kBlue);
    {
        std::ifstream in(file("red.png"), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        bytes.resize(40);  // the header the engine reads, then nothing an image reader can use
        t_->addFile("broken.png", bytes);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    platform::Fonts fonts(t_->engine().assets());
    {
        platform::SdlRenderer renderer(sdl, t_->engine().assets(), fonts, false);
        auto next = eng::Scene::create();
        sprite(next.get(), "red.png", {0, 0});
        sprite(next.get(), "blue.png", {100, 0})->setVisible(false);
        eng::Sprite* broken = sprite(next.get(), "broken.png", {200, 0});
        broken->setVisible(false);
        eng::Scene* scene = next.get();
        t_->engine().replaceScene(std::move(next));
        renderer.prefetch(*t_->engine().pendingScene());
        while (!renderer.prefetched()) SDL_Delay(1);
        t_->stepFrames(1);
        ASSERT_EQ(t_->engine().runningScene(), scene);
        renderer.render(*scene, *t_->engine().view());
        EXPECT_EQ(renderer.cachedImages(), 1u);
        const auto at = [surface](int x, int y) {
            return static_cast<const uint32_t*>(surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)];
        };
        EXPECT_EQ(at(20, 748), kRed);
        EXPECT_EQ(at(120, 748), kBlack);
        for (const auto& child : scene->children()) child->setVisible(child.get() != broken);
        renderer.render(*scene, *t_->engine().view());
        EXPECT_EQ(at(120, 748), kBlue);
        broken->setVisible(true);
        try {
            renderer.render(*scene, *t_->engine().view());
            ADD_FAILURE() << "an unreadable picture is drawn without a word";
        } catch (const eng::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos) << e.what();
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace rendertest
