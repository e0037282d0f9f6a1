// window_bench: plays a level script in a real window on the frame-per-frame clock of the headless
// runtime, as fast as the window draws, and prints the --stats table; then draws frames of each
// screen, recorded on the way, through the game's renderer and through a bare SDL loop in turns,
// for the cost of what the game adds to drawing those frames.
//
//   window_bench --script FILE [--window WxH] [--assets DIR] [--rounds N] [--frames N] [--shots DIR]
// --shots writes each screen's middle kept frame as both sides drew it, SCREEN-ours.png and
// SCREEN-bare.png.
#include <SDL.h>
#include <SDL_image.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/view.h"
#include "platform/bench/bare_loop.h"
#include "platform/bench/frame_sampler.h"
#include "platform/bench/recorded_frame.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/frame_stats.h"
#include "platform/preload_gate.h"
#include "platform/headless/headless_runtime.h"
#include "platform/headless/script.h"
#include "platform/start_hook.h"

namespace {

double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
double cpuOf(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
// Every thread of the process: the GL driver's rasterising threads too.
double cpuNow() {
    return cpuOf(CLOCK_PROCESS_CPUTIME_ID);
}
// The main thread alone, where the engine runs.
double threadCpuNow() {
    return cpuOf(CLOCK_THREAD_CPUTIME_ID);
}

struct Screen {
    explicit Screen(std::string n, size_t bound) : name(std::move(n)), frames(bound) {}
    std::string name;
    uint64_t offered = 0;  // frames after the first of each visit
    bench::FrameSampler<bench::RecordedFrame> frames;
};

// Draws through the game's renderer and shows the frame, and keeps the figures and a sample of
// frames. All its bookkeeping falls between the end of one frame and the start of the next, which
// neither the frame times nor the engine's share count.
class BenchRenderer : public eng::FrameRenderer {
public:
    BenchRenderer(SDL_Renderer* r, eng::Engine& engine, platform::Fonts& fonts, size_t bound)
        : engine_(engine), inner_(r, engine.assets(), fonts, true), bound_(bound) {}

    void render(eng::Scene& scene, const eng::View& view) override {
        // Since the last frame's end: the runtime handing the script's events and the scene's step.
        const double step = threadCpuNow() - lastThreadCpu_;
        inner_.render(scene, view);
        const double wall = wallNow();

        const std::string name = platform::screenName(engine_);
        if (lastWall_ > 0) stats_.frame(name, wall - lastWall_, inner_.lastList(), inner_.textureBytes());
        // The first frame of a visit (its pictures decoded, the scene made) is the "first" column.
        if (lastWall_ > 0 && &scene == lastScene_) {
            Screen& s = screen(name);
            if (s.frames.wants(s.offered)) {
                // The list built again, for the engine's share of the frame; it is what was drawn.
                const double t0 = threadCpuNow();
                builder_.build(scene, view, list_);
                const double build = threadCpuNow() - t0;
                bench::RecordedFrame f = bench::record(list_, table_);
                f.engine = step + build;
                s.frames.keep(s.offered, std::move(f));
            }
            ++s.offered;
        }
        // As the window does: a screen asked for starts once its pictures are decoded, and that
        // wait is not a frame.
        while (preload_.waiting(engine_.pendingScene(), inner_)) {
        }
        lastScene_ = &scene;
        lastWall_ = wallNow();
        lastThreadCpu_ = threadCpuNow();
    }

    platform::FrameStats stats_;
    std::vector<Screen> screens_;
    bench::TextureTable table_;

private:
    Screen& screen(const std::string& name) {
        for (Screen& s : screens_)
            if (s.name == name) return s;
        return screens_.emplace_back(name, bound_);
    }
    eng::Engine& engine_;
    platform::SdlRenderer inner_;
    platform::PreloadGate preload_;
    size_t bound_;
    eng::DrawListBuilder builder_;
    eng::DrawList list_;
    const eng::Scene* lastScene_ = nullptr;
    double lastWall_ = 0, lastThreadCpu_ = 0;
};

// Waits for the GL driver to finish what it was given, so that a round's CPU is all its own.
void finish(SDL_Renderer* r) {
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// CPU seconds, every thread, of drawing and showing one frame.
template <class Draw>
double cpuOfFrame(SDL_Renderer* r, Draw draw) {
    const double t0 = cpuNow();
    draw();
    SDL_RenderPresent(r);
    finish(r);
    return cpuNow() - t0;
}

// The frame on the window as it is now, before it is shown.
std::vector<uint32_t> framePixels(SDL_Renderer* r, int width, int height) {
    std::vector<uint32_t> px(size_t(width) * size_t(height));
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width * 4) != 0) px.clear();
    return px;
}

void savePng(std::vector<uint32_t>& px, int width, int height, const std::string& file) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s || IMG_SavePNG(s, file.c_str()) != 0)
        std::fprintf(stderr, "window_bench: cannot write %s\n", file.c_str());
    SDL_FreeSurface(s);
}

// The share of pixels where two frames differ by more than rounding (2 in a channel).
double differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.empty() || a.size() != b.size()) return 1;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)) > 2) {
                ++n;
                break;
            }
    return double(n) / double(a.size());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Comparison {
    size_t frames = 0;
    double engine = 0, renderer = 0, bare = 0;  // CPU ms per frame
    double ratio = 0, lowest = 0, highest = 0;  // ours/bare: median, lowest and highest round
    double differ = 0;  // pixels of the middle frame the two sides draw differently, a share
};

// The screen's kept frames drawn by our renderer and by the bare loop, `rounds` times each, the
// two taking turns frame by frame, so that the machine's slow moments fall on both alike; both
// have drawn every frame once before, so no picture is decoded and no offscreen picture made
// while timed.
Comparison compare(SDL_Renderer* r, const Screen& s, const bench::TextureTable& table, eng::Engine& engine,
                   platform::Fonts& fonts, int rounds, const std::string& shots) {
    const auto& kept = s.frames.kept();
    Comparison c;
    c.frames = kept.size();
    for (const auto& [index, f] : kept) c.engine += f.engine;
    c.engine /= double(kept.size());

    const bench::StandIns standIns(table);
    const eng::View* view = engine.view();
    const eng::View frameView("frame", engine.frameSize());
    if (!view) view = &frameView;
    platform::SdlRenderer ours(r, engine.assets(), fonts, false);
    // One empty frame sets the size its texts are made at, as the run's first frame did.
    const auto empty = eng::Scene::create();
    ours.render(*empty, *view);
    std::vector<eng::DrawList> lists(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) standIns.toList(kept[i].second, lists[i]);
    bench::BareLoop bare(r, engine.assets(), fonts, table, standIns, std::max(0.25f, view->scaleY()));

    const size_t n = kept.size();
    const auto drawOurs = [&](size_t i) { return cpuOfFrame(r, [&] { ours.draw(lists[i]); }); };
    const auto drawBare = [&](size_t i) { return cpuOfFrame(r, [&] { bare.draw(kept[i].second); }); };
    for (size_t i = 0; i < n; ++i) {
        drawOurs(i);
        drawBare(i);
    }
    finish(r);
    {
        // Both sides should draw the same picture; a frame that differs would not be a fair yardstick.
        const size_t mid = n / 2;
        const int width = int(engine.frameSize().width), height = int(engine.frameSize().height);
        ours.draw(lists[mid]);
        std::vector<uint32_t> a = framePixels(r, width, height);
        bare.draw(kept[mid].second);
        std::vector<uint32_t> b = framePixels(r, width, height);
        SDL_RenderPresent(r);
        c.differ = differing(a, b);
        if (!shots.empty()) {
            savePng(a, width, height, shots + "/" + s.name + "-ours.png");
            savePng(b, width, height, shots + "/" + s.name + "-bare.png");
        }
    }
    std::vector<double> renderer, bareCpu, ratios;
    for (int k = 0; k < rounds; ++k) {
        double a = 0, b = 0;
        for (size_t i = 0; i < n; ++i) {
            // Each side goes first every other frame.
            if ((i + size_t(k)) % 2 == 0) {
                a += drawOurs(i);
                b += drawBare(i);
            } else {
                b += drawBare(i);
                a += drawOurs(i);
            }
        }
        renderer.push_back(a / double(n));
        bareCpu.push_back(b / double(n));
        ratios.push_back((c.engine + a / double(n)) / (b / double(n)));
    }
    c.renderer = median(renderer);
    c.bare = median(bareCpu);
    c.ratio = median(ratios);
    c.lowest = *std::min_element(ratios.begin(), ratios.end());
    c.highest = *std::max_element(ratios.begin(), ratios.end());
    c.engine *= 1000;
    c.renderer *= 1000;
    c.bare *= 1000;
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    platform::Options options;
    options.headless = true;
    options.seed = 1;
    int rounds = 9;
    size_t bound = 32;
    std::string shots;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--script")
            options.script = v;
        else if (a == "--assets")
            options.assets = v;
        else if (a == "--rounds")
            rounds = std::max(1, std::stoi(v));
        else if (a == "--shots")
            shots = v;
        else if (a == "--frames")
            bound = size_t(std::max(2, std::stoi(v)));
        else if (a == "--window")
            std::sscanf(v.c_str(), "%dx%d", &options.windowWidth, &options.windowHeight);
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
        std::fprintf(stderr, "window_bench: cannot read the script %s %s\n", options.script.c_str(),
                     error.c_str());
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
    // Without a display SDL falls back to drawing nowhere, which would time nothing worth a figure.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "window_bench: no display (SDL found only its %s driver)\n", driver.c_str());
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
    // What any program showing a frame in such a window holds, before the game is made.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    finish(r);
    const platform::Memory bareWindow = platform::memoryNow();

    int code = 0;
    std::vector<std::pair<std::string, Comparison>> compared;
    platform::FrameStats stats;
    {
        platform::setProgramOptions(options);
        platform::HeadlessRuntime runtime(options, nullptr, std::cerr);
        eng::Assets fontAssets(platform::assetsDir(options));
        platform::Fonts fonts(fontAssets);
        {
            BenchRenderer bench(r, runtime.engine(), fonts, bound);
            runtime.engine().setRenderer(&bench);
            code = runtime.run(*script);
            runtime.engine().setRenderer(nullptr);
            stats = std::move(bench.stats_);
            // Drawn again while the engine lives, which the stand-in nodes belong to.
            for (const Screen& s : bench.screens_)
                if (!s.frames.kept().empty())
                    compared.emplace_back(
                        s.name, compare(r, s, bench.table_, runtime.engine(), fonts, rounds, shots));
        }
    }
    std::printf("%s at %dx%d on %s\n", options.script.c_str(), options.windowWidth, options.windowHeight,
                info.name);
    std::printf("bare window: %.1f MB resident, %.1f MB own\n", double(bareWindow.resident) / 1048576.0,
                double(bareWindow.own) / 1048576.0);
    stats.print(std::cout, {float(options.windowWidth), float(options.windowHeight)});
    std::printf(
        "ours/bare: CPU ms per frame on every thread, over the same frames (up to %zu spread over each "
        "screen, first frames left out)\n",
        bound);
    std::printf(
        "  ours = engine (scene step and draw list, in the run) + renderer (ours, drawing the recorded "
        "frames); bare = a bare SDL loop drawing them\n");
    std::printf(
        "  median of %d rounds, renderer and bare in turns frame by frame; lo/hi: its lowest and highest "
        "round\n",
        rounds);
    std::printf("  differ: pixels of a frame the two sides draw differently, in %%\n");
    std::printf("%-24s %6s %8s %8s %8s %9s %6s %6s %7s\n", "screen", "frames", "engine", "renderer", "bare",
                "ours/bare", "lo", "hi", "differ");
    for (const auto& [name, c] : compared)
        std::printf("%-24s %6zu %8.3f %8.3f %8.3f %9.3f %6.3f %6.3f %7.2f\n", name.c_str(), c.frames,
                    c.engine, c.renderer, c.bare, c.ratio, c.lowest, c.highest, c.differ * 100);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    std::remove(settings);
    return code;
}
