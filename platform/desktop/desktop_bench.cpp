// Frames drawn per second for 10 full-canvas layers and 200 small turned sprites at 1024 x 768:
// the desktop renderer against the same quads drawn by a bare SDL loop, in the same run, on the
// software renderer and, when there is a display, on the window's renderer.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/sprite.h"
#include "engine/test_support.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/sdl_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Item {
    std::string image;
    float x, y, scale, rotation;
};

// Writes a checkerboard of 32-pixel squares as a PNG: the pixel at 0, 0 gets b and the one at 32,
// 0 gets a. Both colours are ARGB with alpha in the top byte.
void writeImage(const std::string& path, int w, int h, uint32_t a, uint32_t b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may be more than four times the width, so the row is found
        // through a byte pointer.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = ((x / 32 + y / 32) % 2) ? a : b;
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// The picture as plain data. Both the engine's tree and the bare loop are made from it, which
// keeps the two measurements comparable.
struct Scene {
    std::vector<std::string> layers;
    std::vector<Item> items;
};

Scene describe() {
    Scene d;
    for (int i = 0; i < 10; ++i) d.layers.push_back("layer" + std::to_string(i) + ".png");
    // The places come from the index, so every run draws the same thing. Item 45 uses item1.png at
    // 735, 315 with scale 0.8 and a turn of 315 degrees. Forty items in a row share a picture.
    for (int i = 0; i < 200; ++i)
        d.items.push_back({"item" + std::to_string(i / 40) + ".png", float(30 + (i * 37) % 960),
                           float(30 + (i * 53) % 700), 0.8f + float(i % 5) * 0.1f, float(i * 7 % 360)});
    return d;
}

// Writes the pictures into the test engine's asset folder before making the sprites that name
// them. Bare loads the same files later, so this has to run before compare.
eng::Scene* build(eng::test::TestEngine& te, const Scene& d) {
    // Layers are mostly transparent, as backdrop layers over one another are.
    for (size_t i = 0; i < d.layers.size(); ++i)
        writeImage(te.assetDir() + "/" + d.layers[i], 1024, 768, 0x40000000u | uint32_t(i * 20) << 16,
                   0x20ffffffu);
    for (int i = 0; i < 5; ++i)
        writeImage(te.assetDir() + "/item" + std::to_string(i) + ".png", 48, 48, 0xffff8000u, 0xff2040ffu);
    eng::Scene* scene = te.runEmptyScene();
    eng::Layer* top = nullptr;
    // This empty layer gives the items a parent when the layers were left out; otherwise top moves
    // on to the last layer and the items go there.
    top = scene->add(eng::Layer::create());
    for (const std::string& l : d.layers) {
        top = scene->add(eng::Layer::create());
        top->add(eng::Sprite::create(l))->setPosition(512, 384);
    }
    for (const Item& it : d.items) {
        eng::Sprite* s = top->add(eng::Sprite::create(it.image));
        s->setPosition(it.x, it.y);
        s->setScale(it.scale);
        s->setRotation(it.rotation);
    }
    return scene;
}

// The yardstick: what a plain SDL program would do, one copy call per picture.
struct Bare {
    // Every texture is loaded here, ahead of the timing. The description is kept by reference and
    // must outlive this object.
    Bare(SDL_Renderer* r, const std::string& dir, const Scene& d) : r(r), d(d) {
        for (const std::string& l : d.layers) textures.push_back(load(dir + "/" + l));
        for (int i = 0; i < 5; ++i) items.push_back(load(dir + "/item" + std::to_string(i) + ".png"));
    }
    // The textures belong to the renderer, so this has to run before the renderer is destroyed;
    // compare sees to that by keeping the object local.
    ~Bare() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        for (SDL_Texture* t : items) SDL_DestroyTexture(t);
    }
    SDL_Texture* load(const std::string& path) {
        SDL_Surface* s = IMG_Load(path.c_str());
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // as the renderer's textures
        return t;
    }
    void frame() {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // Null rectangles stretch the whole picture over the whole target.
        for (SDL_Texture* t : textures) SDL_RenderCopy(r, t, nullptr, nullptr);
        for (const Item& it : d.items) {
            const float size = 48 * it.scale;
            // Items are placed by their centre with y going up, while SDL wants the top left
            // corner with y going down. At 735, 315 and scale 0.8 the size is 38.4 and the corner
            // lands at 715.8, 433.8.
            const SDL_FRect dst{it.x - size / 2, 768 - it.y - size / 2, size, size};
            // The fifth character of a name such as item3.png is its texture index, which holds
            // for single digits only. The null centre turns the picture about its middle.
            SDL_RenderCopyExF(r, items[size_t(it.image[4] - '0')], nullptr, &dst, it.rotation, nullptr,
                              SDL_FLIP_NONE);
        }
    }
    SDL_Renderer* r;
    const Scene& d;
    std::vector<SDL_Texture*> textures, items;
};

// Frames per second of fn over about a second (after a warm-up frame).
template <class Fn>
double fps(SDL_Renderer* r, bool present, Fn fn) {
    // The first frame pays for one-time work such as loading textures, so it is drawn and flushed
    // before the clock starts.
    fn();
    SDL_RenderFlush(r);
    int frames = 0;
    const auto start = Clock::now();
    double elapsed = 0;
    while (elapsed < 1.0) {
        fn();
        // With batching, draw calls only queue up. Each frame must be presented or flushed, or the
        // loop would time the queueing alone.
        if (present)
            SDL_RenderPresent(r);
        else
            SDL_RenderFlush(r);
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    // Make sure the last frame is really done before the clock stops.
    uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    // The time is taken again so that the wait for the read counts too: 120 frames finished after
    // 1.02 seconds give 117.6 a second.
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    return frames / elapsed;
}

void compare(const char* what, SDL_Renderer* r, bool present, eng::test::TestEngine& te, eng::Scene& scene,
             const Scene& d) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    platform::Fonts fonts(te->assets());
    // Declared after the fonts it refers to, so it is destroyed before them.
    platform::SdlRenderer ours(r, te->assets(), fonts, false);
    const double mine = fps(r, present, [&] { ours.render(scene, *te->view()); });
    const size_t calls = ours.drawCalls();
    Bare bare(r, te.assetDir(), d);
    const double plain = fps(r, present, [&] { bare.frame(); });
    std::printf(
        "%-8s (%s): renderer %7.1f frames/s, %zu draw calls a frame; bare SDL loop %7.1f frames/s, %zu "
        "calls\n",
        what, info.name, mine, calls, plain, d.layers.size() + d.items.size());
}

}  // namespace

int main(int argc, char** argv) {
    // SDL reads these hints when it creates a renderer, so they are set first. Waiting for vsync
    // would cap the window's figure at the screen's refresh rate.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    Scene d = describe();
    // "layers" or "sprites" alone, to see where the time goes.
    const std::string only = argc > 1 ? argv[1] : "";
    // The description is trimmed before build and Bare see it, so both sides lose the same part.
    // Any other argument leaves the full scene.
    if (only == "sprites") d.layers.clear();
    if (only == "layers") d.items.clear();
    eng::test::TestEngine te;
    eng::Scene* scene = build(te, d);

    // The engine's share: walking the tree and building the geometry.
    {
        eng::DrawListBuilder builder;
        eng::DrawList list;
        // One build outside the clock lets the list reach its size first; the timed builds then
        // reuse the same list, and the last one supplies the counts printed below.
        builder.build(*scene, *te->view(), list);
        const int n = 20000;
        const auto start = Clock::now();
        for (int i = 0; i < n; ++i) builder.build(*scene, *te->view(), list);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / n;
        std::printf("engine: %.1f us a frame to walk the scene and build %zu quads in %zu batches\n", us,
                    list.quads, list.batches.size());
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface);
    compare("software", soft, false, te, *scene, d);
    // The software renderer draws into the surface, so it goes before the surface does.
    SDL_DestroyRenderer(soft);
    SDL_FreeSurface(surface);

    // The driver name is tested for null before strings are made from it. The offscreen and dummy
    // drivers show nothing, so they count as having no display.
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_GetCurrentVideoDriver() &&
        std::string(SDL_GetCurrentVideoDriver()) != "offscreen" &&
        std::string(SDL_GetCurrentVideoDriver()) != "dummy") {
        SDL_Window* w = SDL_CreateWindow("tidyhome bench", 0, 0, 1024, 768, 0);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
        if (r) {
            compare("window", r, true, te, *scene, d);
            SDL_DestroyRenderer(r);
        }
        if (w) SDL_DestroyWindow(w);
    } else {
        std::printf("window: no display, skipped\n");
    }
    SDL_Quit();
    return 0;
}
