// Offscreen pictures of the running scene: the window's drawing path on a software renderer.
#include "platform/desktop/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/engine.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/sdl_renderer.h"

namespace platform {

namespace {

// Draws the running scene into a memory surface with SDL's software renderer and hands it back or
// saves it as a PNG. renderShot() gets its picture from renderOffscreen(), which reports a failure
// as null with a reason in the error string. The deleters here let each early return free what was
// made so far.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

}  // namespace

SDL_Surface* renderOffscreen(eng::Engine& engine, std::string& error) {
    // The view's frame size wins over the engine's when there is a view; fractions are cut off.
    const eng::Size frame = engine.view() ? engine.view()->frameSize() : engine.frameSize();
    const int w = int(frame.width), h = int(frame.height);
    if (w <= 0 || h <= 0) {
        error = "the frame has no size";
        return nullptr;
    }
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return nullptr;
    }
    // The draw list's batches are sent as they are; SDL merges only what it may.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Draws straight into the surface's pixels, so the surface is declared first and outlives the
    // renderer on every way out.
    std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return nullptr;
    }
    try {
        // Fonts and the drawing object live inside this block, so they are gone before the SDL
        // renderer they work with is destroyed.
        Fonts fonts(engine.assets());
        SdlRenderer r(renderer.get(), engine.assets(), fonts, false);
        eng::Scene* scene = engine.runningScene();
        if (scene) {
            const eng::View frameView("frame", frame);
            r.render(*scene, engine.view() ? *engine.view() : frameView);
        } else {
            // With no scene running the picture is plain opaque black, not an error.
            SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
            SDL_RenderClear(renderer.get());
        }
        // With batching on, draw calls may still be queued; without this the pixels could be read
        // before they are drawn.
        SDL_RenderFlush(renderer.get());
    } catch (const eng::AssetError& e) {
        error = e.what();
        return nullptr;
    }
    // Ownership passes to the caller; the renderer is destroyed on return and the surface stays.
    return surface.release();
}

bool renderShot(eng::Engine& engine, const std::string& pngFile, std::string& error) {
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(renderOffscreen(engine, error));
    if (!surface) return false;
    if (IMG_SavePNG(surface.get(), pngFile.c_str()) != 0) {
        error = "cannot write " + pngFile + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace platform
