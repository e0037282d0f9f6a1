// The GLES2 renderer against the shared pixel checks, on an offscreen EGL context (Mesa).
#include "platform/gles2/gles2_renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gles2/font_raster.h"
#include "platform/testing/egl_context.h"
#include "platform/testing/render_expectations.h"

namespace rendertest {

namespace {

using Context = egltest::Context;

// Offers the renderer to the shared checks in two ways: shot() makes a fresh renderer for a single
// picture, and keep() returns one that lives across frames, so its caches can be watched. Both
// make the EGL context current before building a renderer, whose constructor already calls GL.
// Fonts set through useFonts() serve the measurer and the renderers alike, so text is measured and
// drawn by the same raster.
class Gles2Backend : public Backend {
public:
    void useFonts(const eng::Assets& assets) override {
        fonts_ = std::make_unique<gles2::FontRaster>(assets);
        measurer_ = std::make_unique<gles2::RasterTextMeasurer>(*fonts_);
    }
    eng::TextMeasurer* measurer() override { return measurer_.get(); }

    bool shot(eng::Engine& engine, Picture& out, std::string& error) override {
        const eng::Size f = engine.view() ? engine.view()->frameSize() : engine.frameSize();
        out.w = int(f.width);
        out.h = int(f.height);
        // The context takes the frame's size, so that the default framebuffer covers everything
        // read back below.
        if (!Context::get().use(out.w, out.h)) {
            error = "no GLES2 context: " + Context::get().problem();
            return false;
        }
        try {
            // Stands in when no fonts were set. It is declared before the renderer, which keeps a
            // reference to it and so must be destroyed first.
            gles2::FontRaster own(engine.assets());
            gles2::Gles2Renderer r(engine.assets(), fonts_ ? *fonts_ : own);
            r.render(*engine.runningScene(), *engine.view());
            out.px = r.readPixels(out.w, out.h);
        } catch (const eng::AssetError& e) {
            error = e.what();
            return false;
        }
        return true;
    }

    // Holds references to the engine and to the backend's fonts, so both must outlive it.
    class Kept : public Backend::Kept {
    public:
        Kept(eng::Engine& e, gles2::FontRaster& fonts) : renderer_(e.assets(), fonts), engine_(e) {}
        void frame() override { renderer_.render(*engine_.runningScene(), *engine_.view()); }
        size_t cachedTexts() const override { return renderer_.cachedTexts(); }
        size_t cachedImages() const override { return renderer_.cachedImages(); }
        eng::FrameRenderer& renderer() override { return renderer_; }
        Picture picture() const override {
            Picture p;
            // The size keep() asks of the context.
            p.w = 1024;
            p.h = 768;
            p.px = renderer_.readPixels(p.w, p.h);
            return p;
        }

    private:
        gles2::Gles2Renderer renderer_;
        eng::Engine& engine_;
    };
    std::unique_ptr<Backend::Kept> keep(eng::Engine& engine) override {
        // Fonts already set are kept, as the measurer refers to them.
        if (!fonts_) useFonts(engine.assets());
        EXPECT_TRUE(Context::get().use(1024, 768)) << Context::get().problem();
        return std::make_unique<Kept>(engine, *fonts_);
    }

private:
    std::unique_ptr<gles2::FontRaster> fonts_;
    // Declared after fonts_, so it is destroyed before the raster it refers to.
    std::unique_ptr<gles2::RasterTextMeasurer> measurer_;
};

}  // namespace

std::unique_ptr<Backend> makeBackend() {
    return std::make_unique<Gles2Backend>();
}

}  // namespace rendertest
