// The window runtime: opens the window and the sound device, starts the application and runs the
// frame loop at 60 frames a second with the measured frame time.
#include "platform/desktop/desktop_runtime.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "engine/engine.h"
#include "engine/settings.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/host_overlay_draw.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/desktop/recorder.h"
#include "platform/desktop/window_events.h"
#include "platform/frame_stats.h"
#include "platform/preload_gate.h"
#include "platform/recording.h"
#include "platform/start_hook.h"

namespace platform {

namespace {

// A frame time above this (a stall, a debugger, a dragged window) is taken as this.
constexpr double kMaxFrameTime = 0.1;
// While recording every frame is this long, as in the headless replay: a slow machine plays
// slower instead of skipping time.
constexpr double kRecordedFrame = 1.0 / 60.0;

void noDisplay(const char* why) {
    std::fprintf(stderr, "tidyhome: no display: try tidyhome --headless --script FILE --trace FILE (%s)\n",
                 why && *why ? why : "none found");
}

// SDL falls back to drivers that show nothing when there is no window system; those count as a
// display only when asked for by name (SDL_VIDEODRIVER).
bool realDisplay() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && driver == asked;
}

// Vsync paces the loop only when the screen refreshes at about the rate the game asks for.
bool vsyncPaces(SDL_Renderer* r, SDL_Window* w, double interval) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) return false;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(w);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return false;
    return std::abs(1.0 / mode.refresh_rate - interval) < 0.1 * interval;
}

void surfaceAttributes(const eng::SurfaceAttributes& a) {
    // They matter only to an OpenGL renderer; the others take what the window has.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);
}

SDL_Renderer* makeRenderer(SDL_Window* w) {
    if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
        return r;
    if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC)) return r;
    return SDL_CreateRenderer(w, -1, 0);
}

// Saves what the renderer has just drawn; the message says where.
void saveWindow(SDL_Renderer* r, uint64_t frame) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    std::error_code ec;
    std::filesystem::create_directories("shots", ec);
    const std::string file = "shots/tidyhome-" + std::to_string(frame) + ".png";
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
        IMG_SavePNG(s, file.c_str()) == 0) {
        std::fprintf(stderr, "tidyhome: saved %s\n", std::filesystem::absolute(file, ec).c_str());
    } else {
        std::fprintf(stderr, "tidyhome: cannot save %s: %s\n", file.c_str(), SDL_GetError());
    }
    SDL_FreeSurface(s);
}

// The studio logo squared on a transparent ground, for the window manager's icon; null when
// the pack has none (the window then keeps the system's).
SDL_Surface* windowIcon(const std::string& assetsDir) {
    SDL_Surface* logo = IMG_Load((std::filesystem::path(assetsDir) / "logoo.png").c_str());
    if (!logo) return nullptr;
    const int side = std::max(logo->w, logo->h);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetSurfaceBlendMode(logo, SDL_BLENDMODE_NONE);
        SDL_Rect at{(side - logo->w) / 2, (side - logo->h) / 2, logo->w, logo->h};
        SDL_BlitSurface(logo, nullptr, icon, &at);
    }
    SDL_FreeSurface(logo);
    return icon;
}

class DesktopRuntime {
public:
    explicit DesktopRuntime(const Options& o)
        : options_(o), windowedW_(o.windowWidth), windowedH_(o.windowHeight) {}
    ~DesktopRuntime();
    int run();

private:
    bool openDisplay();
    bool makeEngine(const std::string& dir);
    int startGame(const std::string& dir);
    bool openWindow(const std::string& dir);
    bool openRecording();
    void startRecording();
    WindowHooks windowHooks();
    void toggleFullscreen();
    void drawOverGame(SDL_Renderer* r);
    void updateSizes();
    void loop();

    const Options& options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<MixerAudio> audio_;
    std::unique_ptr<eng::Assets> fontAssets_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<TtfTextMeasurer> measurer_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<WindowEvents> events_;
    std::unique_ptr<FrameStats> stats_;
    std::ofstream recordFile_;
    std::unique_ptr<Recorder> recorder_;
    uint32_t seed_ = 0;
    bool quit_ = false;
    bool shotWanted_ = false;
    bool drew_ = false;
    bool vsync_ = false;
    PreloadGate preload_;  // a frame's worth of waiting at a time, half a second at most
    int windowedW_, windowedH_;  // the window's size before it went fullscreen
};

DesktopRuntime::~DesktopRuntime() {
    // The application and its scenes go before the engine, the textures before the renderer.
    clearApplication();
    if (engine_) engine_->setRenderer(nullptr);
    engine_.reset();
    renderer_.reset();
    measurer_.reset();
    fonts_.reset();
    audio_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// SDL with the hints the game relies on, on a display that shows something.
bool DesktopRuntime::openDisplay() {
    // SDL stops batching when a render driver is named; the draw list relies on it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A finger is a finger: no mouse made up from it, no finger made up from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Wayland cannot be there without a runtime folder, and trying it only prints a complaint.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen,dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || SDL_GetNumVideoDisplays() < 1) {
        noDisplay(SDL_GetError());
        return false;
    }
    if (!realDisplay()) {
        noDisplay("no window system");
        return false;
    }
    return true;
}

// The sound device, the fonts and the engine over the pack in `dir`.
bool DesktopRuntime::makeEngine(const std::string& dir) {
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "tidyhome: no asset folder at %s (give --assets DIR, or build the pack)\n",
                     dir.c_str());
        return false;
    }
    try {
        eng::Assets(dir).verifyPack();
    } catch (const eng::AssetError& e) {
        std::fprintf(stderr, "tidyhome: %s\n", e.what());
        return false;
    }

    audio_ = std::make_unique<MixerAudio>();
    if (!audio_->open())
        std::fprintf(stderr, "tidyhome: no audio device (%s): playing silent\n", audio_->problem().c_str());
    fontAssets_ = std::make_unique<eng::Assets>(dir);
    fonts_ = std::make_unique<Fonts>(*fontAssets_);
    measurer_ = std::make_unique<TtfTextMeasurer>(*fonts_);

    eng::EngineDesc desc;
    desc.assetsDir = dir;
    desc.settingsPath = options_.settings.empty() ? eng::Settings::defaultPath() : options_.settings;
    desc.seed = options_.seed;
    // A recording needs its seed written down, so it picks one when none is given.
    if (!options_.record.empty()) desc.seed = seed_ = options_.seed.value_or(std::random_device{}());
    desc.frameSize = {float(options_.windowWidth), float(options_.windowHeight)};
    desc.audio = audio_.get();
    desc.text = measurer_.get();
    engine_ = std::make_unique<eng::Engine>(std::move(desc));
    return true;
}

bool DesktopRuntime::openWindow(const std::string& dir) {
    // A recording keeps the frame size it started with: the screens lay themselves out by it.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options_.record.empty() ? SDL_WINDOW_RESIZABLE : 0);
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Tidy Home", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                               options_.windowHeight, flags);
    if (!window_) return false;
    if (SDL_Surface* icon = windowIcon(dir)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    sdl_ = makeRenderer(window_);
    return sdl_ != nullptr;
}

bool DesktopRuntime::openRecording() {
    if (options_.record.empty()) return true;
    recordFile_.open(options_.record, std::ios::binary | std::ios::trunc);
    if (recordFile_) return true;
    std::fprintf(stderr, "tidyhome: cannot write the recording %s\n", options_.record.c_str());
    return false;
}

// The options, the frame size and the settings the run starts with, then every event from here.
void DesktopRuntime::startRecording() {
    if (options_.record.empty()) return;
    recorder_ = std::make_unique<Recorder>(recordFile_, *engine_);
    const eng::Size frame = engine_->frameSize();
    recorder_->header("# Recorded by tidyhome " + version() + " in a window; replay it with\n" +
                      "#   tidyhome --headless --script FILE --trace -\n" +
                      recordingHeader(options_, seed_, int(frame.width), int(frame.height),
                                      engine_->settings().values()));
    events_->setRecorder(recorder_.get());
    if (HostOverlay* overlay = hostOverlay())
        overlay->answered = [this](const std::string& command) { recorder_->host(command); };
    std::fprintf(stderr, "tidyhome: recording into %s (F9 marks a moment)\n", options_.record.c_str());
}

void DesktopRuntime::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Not every window manager gives the old size back by itself.
    if (full) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    updateSizes();
}

WindowHooks DesktopRuntime::windowHooks() {
    WindowHooks hooks;
    hooks.background = [] {
        if (eng::Application* a = application()) a->enteredBackground();
    };
    hooks.foreground = [] {
        if (eng::Application* a = application()) a->willEnterForeground();
    };
    hooks.resized = [this] { updateSizes(); };
    hooks.quit = [this] { quit_ = true; };
    hooks.toggleFullscreen = [this] { toggleFullscreen(); };
    hooks.shot = [this] { shotWanted_ = true; };
    return hooks;
}

// After the game's frame: the host's views on top, then the picture F12 asked for.
void DesktopRuntime::drawOverGame(SDL_Renderer* r) {
    drew_ = true;
    if (HostOverlay* overlay = hostOverlay()) drawHostOverlay(r, *fonts_, overlay->boxes(engine_->frameSize()));
    if (!shotWanted_) return;
    shotWanted_ = false;
    saveWindow(r, engine_->frames());
}

void DesktopRuntime::updateSizes() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    if (pw <= 0 || ph <= 0) return;  // minimised
    events_->setSizes(ww, wh, pw, ph);
    const eng::Size frame{float(pw), float(ph)};
    // A window manager may still resize a window that asks not to be; the replay cannot follow.
    if (recorder_ && frame != engine_->frameSize())
        std::fprintf(stderr, "tidyhome: the window is now %dx%d; the recording replays at its first size\n", pw, ph);
    engine_->setFrameSize(frame);  // the view's too
    vsync_ = vsyncPaces(sdl_, window_, engine_->animationInterval());
}

// The application made by the start hook, in its window, launched and played to the end.
int DesktopRuntime::startGame(const std::string& dir) {
    tidyhome_start();
    eng::Application* app = application();
    if (!app) {
        std::fprintf(stderr, "tidyhome: the start hook made no application\n");
        return 1;
    }
    surfaceAttributes(app->surfaceAttributes());
    if (!openWindow(dir)) {
        noDisplay(SDL_GetError());
        return 1;
    }
    events_ = std::make_unique<WindowEvents>(*engine_, windowHooks());
    updateSizes();
    startRecording();

    renderer_ = std::make_unique<SdlRenderer>(sdl_, engine_->assets(), *fonts_, true);
    renderer_->setAfterDraw([this](SDL_Renderer* r) { drawOverGame(r); });
    engine_->setRenderer(renderer_.get());

    if (!app->launchFinished()) {
        std::fprintf(stderr, "tidyhome: the application failed to launch\n");
        return 1;
    }
    if (options_.stats) stats_ = std::make_unique<FrameStats>();
    // The first screen, too, starts with its pictures read.
    while (preload_.waiting(engine_->runningScene(), *renderer_)) {
    }
    loop();
    if (stats_) stats_->print(std::cerr, engine_->frameSize());
    return 0;
}

int DesktopRuntime::run() {
    if (!openRecording() || !openDisplay()) return 1;
    const std::string dir = assetsDir(options_);
    if (!makeEngine(dir)) return 1;
    try {
        return startGame(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidyhome: %s\n", e.what());
        return 1;
    }
}

void DesktopRuntime::loop() {
    const double hz = double(SDL_GetPerformanceFrequency());
    const auto now = [hz] { return double(SDL_GetPerformanceCounter()) / hz; };
    double last = now();
    double deadline = last;
    double dt = engine_->animationInterval();
    while (!quit_ && !engine_->hasEnded()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) events_->handle(e);
        if (quit_) break;
        // A screen asked for in the last frame starts once its pictures are decoded; events are
        // still taken meanwhile.
        if (preload_.waiting(engine_->pendingScene(), *renderer_)) {
            // The wait is no game time: the new screen's first frame is one frame long.
            last = deadline = now();
            dt = engine_->animationInterval();
            continue;
        }

        drew_ = false;
        const double start = now();
        engine_->frame(recorder_ ? kRecordedFrame : std::min(dt, kMaxFrameTime));
        audio_->flush();
        if (stats_ && drew_)
            stats_->frame(screenName(*engine_), now() - start, renderer_->lastList(), renderer_->textureBytes());

        // Without a shown frame (in the background) or without vsync at this rate, a timer paces.
        const double interval = engine_->animationInterval();
        if (!drew_ || !vsync_) {
            deadline += interval;
            const double t = now();
            if (deadline < t - interval) deadline = t;  // after a stall, count afresh
            if (deadline > t) SDL_Delay(Uint32((deadline - t) * 1000.0));
        } else {
            deadline = now();
        }
        const double t = now();
        dt = t - last;
        last = t;
    }
    if (recorder_ && quit_) recorder_->quit();
}

}  // namespace

int runDesktop(const Options& options) {
    DesktopRuntime runtime(options);
    return runtime.run();
}

}  // namespace platform
