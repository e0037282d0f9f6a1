// The GLES2 renderer against the shared pixel checks, on an offscreen EGL context (Mesa).
#include "platform/gles2/gles2_renderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/gles2/font_raster.h"
#include "platform/testing/render_expectations.h"

namespace rendertest {

namespace {

// One display and context for the whole program; a pixel buffer of each frame size to draw into.
class Context {
public:
    static Context& get() {
        static Context c;
        return c;
    }
    bool ok() const { return context_ != EGL_NO_CONTEXT; }
    const std::string& problem() const { return problem_; }
    // Makes a w x h pixel buffer current; false when it cannot.
    bool use(int w, int h) {
        if (!ok()) return false;
        if (w != w_ || h != h_) {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
            const EGLint attrs[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
            surface_ = eglCreatePbufferSurface(display_, config_, attrs);
            w_ = w;
            h_ = h;
        }
        return surface_ != EGL_NO_SURFACE && eglMakeCurrent(display_, surface_, surface_, context_);
    }

private:
    Context() {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY) display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
            problem_ = "no EGL display";
            return;
        }
        const EGLint attrs[] = {EGL_SURFACE_TYPE,
                                EGL_PBUFFER_BIT,
                                EGL_RENDERABLE_TYPE,
                                EGL_OPENGL_ES2_BIT,
                                EGL_RED_SIZE,
                                8,
                                EGL_GREEN_SIZE,
                                8,
                                EGL_BLUE_SIZE,
                                8,
                                EGL_ALPHA_SIZE,
                                8,
                                EGL_NONE};
        EGLint n = 0;
        if (!eglChooseConfig(display_, attrs, &config_, 1, &n) || n < 1) {
            problem_ = "no EGL configuration for GLES2 pixel buffers";
            return;
        }
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint ctx[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, ctx);
        if (context_ == EGL_NO_CONTEXT) problem_ = "cannot make a GLES2 context";
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    int w_ = 0, h_ = 0;
    std::string problem_;
};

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
        if (!Context::get().use(out.w, out.h)) {
            error = "no GLES2 context: " + Context::get().problem();
            return false;
        }
        try {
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

    class Kept : public Backend::Kept {
    public:
        Kept(eng::Engine& e, gles2::FontRaster& fonts) : renderer_(e.assets(), fonts), engine_(e) {}
        void frame() override { renderer_.render(*engine_.runningScene(), *engine_.view()); }
        size_t cachedTexts() const override { return renderer_.cachedTexts(); }

    private:
        gles2::Gles2Renderer renderer_;
        eng::Engine& engine_;
    };
    std::unique_ptr<Backend::Kept> keep(eng::Engine& engine) override {
        if (!fonts_) useFonts(engine.assets());
        EXPECT_TRUE(Context::get().use(1024, 768)) << Context::get().problem();
        return std::make_unique<Kept>(engine, *fonts_);
    }

private:
    std::unique_ptr<gles2::FontRaster> fonts_;
    std::unique_ptr<gles2::RasterTextMeasurer> measurer_;
};

}  // namespace

std::unique_ptr<Backend> makeBackend() {
    return std::make_unique<Gles2Backend>();
}

}  // namespace rendertest
