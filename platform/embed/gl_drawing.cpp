// Making the GLES2 renderer for the host's context, and drawing each frame through it.
#include "platform/embed/gl_drawing.h"

#include <exception>
#include <string>

#ifdef TIDYHOME_HAVE_GLES2
#include "platform/gles2/font_raster.h"
#include "platform/gles2/gles2_renderer.h"
#endif

namespace platform {

// The font raster and the renderer set on it, made together from the engine's assets in draw() and
// freed in drop(), which must come before that engine goes. Member order matters: the renderer is
// constructed from fonts, so fonts is built first and destroyed last.
struct GlDrawing::Parts {
#ifdef TIDYHOME_HAVE_GLES2
    explicit Parts(const eng::Assets& assets) : fonts(assets), renderer(assets, fonts) {}
    gles2::FontRaster fonts;
    gles2::Gles2Renderer renderer;
#endif
};

GlDrawing::GlDrawing() = default;
// Defaulted here, where Parts is a complete type, because unique_ptr needs that to delete it.
GlDrawing::~GlDrawing() = default;

bool GlDrawing::available() {
#ifdef TIDYHOME_HAVE_GLES2
    return true;
#else
    return false;
#endif
}

void GlDrawing::draw(eng::Engine& engine) {
#ifdef TIDYHOME_HAVE_GLES2
    eng::Scene* scene = engine.runningScene();
    if (failed_ || !scene || !engine.isAnimating()) return;
    try {
        if (!parts_) parts_ = std::make_unique<Parts>(engine.assets());
        const eng::View frameView("frame", engine.frameSize());
        parts_->renderer.render(*scene, engine.view() ? *engine.view() : frameView);
    } catch (const std::exception& e) {
        // Still null means the constructor threw; a throw from render() leaves parts_ set, so the
        // next frame tries again.
        if (!parts_) failed_ = true;
        engine.log("tidyhome", std::string("cannot draw: ") + e.what());
    }
#else
    (void)engine;
    (void)failed_;
#endif
}

eng::FrameRenderer* GlDrawing::renderer() {
#ifdef TIDYHOME_HAVE_GLES2
    if (parts_) return &parts_->renderer;
#endif
    return nullptr;
}

void GlDrawing::drop() {
    parts_.reset();
}

}  // namespace platform
