// window_bench: plays a level script in a real window on the frame-per-frame clock of the headless
// runtime, as fast as the window draws, and prints the --stats table; then draws frames of each
// screen, recorded on the way, through a bare SDL loop with the same textures, for the cost of
// what the game adds to the drawing itself.
//
//   window_bench --script FILE [--window WxH] [--assets DIR] [--bare-repeats N]
#include <SDL.h>
#include <SDL_image.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/engine.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/frame_stats.h"
#include "platform/headless/headless_runtime.h"
#include "platform/headless/script.h"
#include "platform/start_hook.h"

namespace {

double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
// Every thread of the process: the GL driver's rasterising threads too.
double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A frame's list with its texture names owned, to be drawn again after its scene is gone.
struct Recorded {
    struct Batch {
        eng::TextureKind kind;
        std::string name;
        int target, sampled;
        eng::BlendFunc blend;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    std::vector<eng::DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    std::vector<eng::DrawTarget> targets;
};

struct Screen {
    std::string name;
    uint64_t frames = 0;
    double cpu = 0, wall = 0;
    std::vector<Recorded> samples;
};

// Draws through the game's renderer, shows the frame, and keeps the figures and some frames.
class BenchRenderer : public eng::FrameRenderer {
public:
    BenchRenderer(SDL_Renderer* r, eng::Engine& engine, platform::Fonts& fonts)
        : r_(r), engine_(engine), inner_(r, engine.assets(), fonts, true) {}
    void render(eng::Scene& scene, const eng::View& view) override {
        inner_.render(scene, view);
        const double wall = wallNow(), cpu = cpuNow();
        const std::string name = platform::screenName(engine_);
        if (lastWall_ > 0) {
            stats_.frame(name, wall - lastWall_, inner_.lastList(), inner_.textureBytes());
            Screen& s = screen(name);
            ++s.frames;
            s.wall += wall - lastWall_;
            s.cpu += cpu - lastCpu_;
            // Every 15th frame, at most 40 a screen: enough of it to draw again.
            if (s.frames % 15 == 0 && s.samples.size() < 40) s.samples.push_back(record(inner_.lastList()));
        }
        lastWall_ = wall;
        lastCpu_ = cpu;
    }
    platform::FrameStats stats_;
    std::vector<Screen> screens_;

private:
    Screen& screen(const std::string& name) {
        for (Screen& s : screens_)
            if (s.name == name) return s;
        screens_.emplace_back();
        screens_.back().name = name;
        return screens_.back();
    }
    static Recorded record(const eng::DrawList& l) {
        Recorded r;
        r.vertices = l.vertices;
        r.indices.assign(l.indices.begin(), l.indices.end());
        r.targets = l.targets;
        for (const eng::DrawBatch& b : l.batches)
            r.batches.push_back({b.texture.kind, std::string(b.texture.name), b.target, b.texture.target, b.blend,
                                 b.firstVertex, b.vertexCount, b.firstIndex, b.indexCount});
        return r;
    }
    SDL_Renderer* r_;
    eng::Engine& engine_;
    platform::SdlRenderer inner_;
    double lastWall_ = 0, lastCpu_ = 0;
};

// The yardstick: the recorded frames drawn with SDL alone, a geometry call per batch, textures
// loaded up front; labels and particle images drawn from one white texture of their size.
double bareCpuPerFrame(SDL_Renderer* r, const std::string& dir, const Screen& s, int repeats, double& wallPerFrame) {
    std::map<std::string, SDL_Texture*> images;
    SDL_Texture* white = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    std::vector<uint32_t> px(64 * 64, 0xffffffffu);
    SDL_UpdateTexture(white, nullptr, px.data(), 64 * 4);
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    for (const Recorded& f : s.samples)
        for (const Recorded::Batch& b : f.batches)
            if (b.kind == eng::TextureKind::Image && !images.count(b.name)) {
                SDL_Texture* t = IMG_LoadTexture(r, (dir + "/" + b.name).c_str());
                if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                images[b.name] = t;
            }
    std::vector<SDL_Texture*> targets;
    const double cpu0 = cpuNow(), wall0 = wallNow();
    uint64_t frames = 0;
    for (int k = 0; k < repeats; ++k) {
        for (const Recorded& f : s.samples) {
            while (targets.size() < f.targets.size()) targets.push_back(nullptr);
            for (size_t i = 0; i < f.targets.size(); ++i) {
                int w = 0, h = 0;
                if (targets[i]) SDL_QueryTexture(targets[i], nullptr, nullptr, &w, &h);
                if (w != f.targets[i].width || h != f.targets[i].height) {
                    if (targets[i]) SDL_DestroyTexture(targets[i]);
                    targets[i] = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                   f.targets[i].width, f.targets[i].height);
                    SDL_SetTextureBlendMode(targets[i], premultiplied);
                }
                SDL_SetRenderTarget(r, targets[i]);
                SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
                SDL_RenderClear(r);
            }
            SDL_SetRenderTarget(r, nullptr);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            int current = -1;
            for (const Recorded::Batch& b : f.batches) {
                if (b.target != current) {
                    SDL_SetRenderTarget(r, b.target < 0 ? nullptr : targets[size_t(b.target)]);
                    current = b.target;
                }
                SDL_Texture* t = b.kind == eng::TextureKind::Image    ? images[b.name]
                                 : b.kind == eng::TextureKind::Target ? targets[size_t(b.sampled)]
                                                                      : white;
                if (!t) continue;
                const eng::DrawVertex* v = f.vertices.data() + b.firstVertex;
                const int stride = int(sizeof(eng::DrawVertex));
                SDL_RenderGeometryRaw(r, t, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->r), stride, &v->u,
                                      stride, int(b.vertexCount), f.indices.data() + b.firstIndex, int(b.indexCount),
                                      int(sizeof(int)));
            }
            if (current != -1) SDL_SetRenderTarget(r, nullptr);
            SDL_RenderPresent(r);
            ++frames;
        }
    }
    const double cpu = (cpuNow() - cpu0) / double(std::max<uint64_t>(1, frames));
    wallPerFrame = (wallNow() - wall0) / double(std::max<uint64_t>(1, frames));
    for (auto& [n, t] : images)
        if (t) SDL_DestroyTexture(t);
    for (SDL_Texture* t : targets)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyTexture(white);
    return cpu;
}

}  // namespace

int main(int argc, char** argv) {
    platform::Options options;
    options.headless = true;
    options.seed = 1;
    int repeats = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--script") options.script = v;
        else if (a == "--assets") options.assets = v;
        else if (a == "--bare-repeats") repeats = std::stoi(v);
        else if (a == "--window") std::sscanf(v.c_str(), "%dx%d", &options.windowWidth, &options.windowHeight);
        else {
            std::fprintf(stderr, "window_bench: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    std::ifstream in(options.script);
    std::string error;
    const bool opened = bool(in);
    auto script = platform::parseScript(in, error);
    if (!opened || !script) {
        std::fprintf(stderr, "window_bench: cannot read the script %s %s\n", options.script.c_str(), error.c_str());
        return 2;
    }
    char settings[] = "/tmp/window_bench_settingsXXXXXX";
    const int fd = mkstemp(settings);
    if (fd >= 0) close(fd);
    std::remove(settings);
    options.settings = settings;

    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_bench: no display (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("window_bench", 0, 0, options.windowWidth, options.windowHeight, 0);
    // No vsync: each frame as fast as it can be drawn.
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) {
        std::fprintf(stderr, "window_bench: no renderer (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);

    int code = 0;
    std::vector<Screen> screens;
    platform::FrameStats stats;
    {
        platform::setProgramOptions(options);
        platform::HeadlessRuntime runtime(options, nullptr, std::cerr);
        eng::Assets fontAssets(platform::assetsDir(options));
        platform::Fonts fonts(fontAssets);
        BenchRenderer bench(r, runtime.engine(), fonts);
        runtime.engine().setRenderer(&bench);
        code = runtime.run(*script);
        runtime.engine().setRenderer(nullptr);
        screens = std::move(bench.screens_);
        stats = std::move(bench.stats_);
    }
    std::printf("%s at %dx%d on %s\n", options.script.c_str(), options.windowWidth, options.windowHeight, info.name);
    stats.print(std::cout, {float(options.windowWidth), float(options.windowHeight)});
    std::printf("%-24s %10s %10s %10s %10s %7s\n", "screen", "cpu ms", "bare cpu", "wall ms", "bare wall",
                "ours/bare");
    for (const Screen& s : screens) {
        if (s.samples.empty()) continue;
        double bareWall = 0;
        const double bare = bareCpuPerFrame(r, platform::assetsDir(options), s, repeats, bareWall);
        const double ours = s.cpu / double(s.frames);
        std::printf("%-24s %10.2f %10.2f %10.2f %10.2f %7.3f\n", s.name.c_str(), ours * 1000, bare * 1000,
                    s.wall / double(s.frames) * 1000, bareWall * 1000, ours / bare);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    std::remove(settings);
    return code;
}
