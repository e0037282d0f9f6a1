// The browser runtime: the embedded game (platform/embed) on a WebGL canvas, fed by the page's
// touches, mouse, keys and visibility, with the simulated host drawn over the game as on the
// desktop. The page
// (tidyhome_page.js) fetches the pack into the file system, then calls tidyhome_web_start; the
// frame loop then runs on the browser's animation frames, or frame by frame when a test steps it.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/pennant.h"
#include "bridge/pennant_callbacks.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "host/desktop_host_calls.h"
#include "host/install.h"
#include "platform/embed/embedded_game.h"
#include "platform/gles2/font_raster.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/headless/headless_runtime.h"
#include "platform/host_overlay.h"
#include "platform/start_hook.h"
#include "platform/web/one_finger.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_host_calls.h"
#include "platform/web/web_js.h"

namespace web {

namespace {

constexpr const char* kPack = "/pack";
constexpr const char* kSettings = "/settings/settings";
// A frame time above this (a tab left and come back to, a stall) is taken as this.
constexpr double kMaxFrameTime = 0.1;

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The embedded game (platform/embed) with the browser's renderer, sound, text and host.
class WebRuntime {
public:
    bool start(const platform::Options& options, bool trace, bool stepped, bool overlay);
    void frame(double dt, bool draw);
    void step(int frames, bool draw);
    void touch(int phase, int id, float x, float y);
    void back() {
        if (game_) game_->back();
    }
    void visible(bool shown);
    void resize(int w, int h);
    const uint32_t* shot(int& w, int& h);
    void end() { game_->engine().trace("end"); }
    void dump() { game_->dump(); }
    // Game frames: a step while a new screen's pictures are read is none.
    uint64_t frames() const { return game_ ? game_->engine().frames() : 0; }
    void tick();  // one animation frame of the browser

private:
    void drawOverlay();
    void syncSettings();
    void fail(const std::string& message);
    void traceLine(std::string_view event);

    WebAudio audio_;
    WebHostCalls hostCalls_;
    std::unique_ptr<eng::Assets> assets_;
    std::unique_ptr<gles2::FontRaster> fonts_;
    std::unique_ptr<gles2::RasterTextMeasurer> measurer_;
    std::unique_ptr<gles2::Gles2Renderer> renderer_;
    std::unique_ptr<platform::EmbeddedGame> game_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_ = 0;
    std::string stored_;
    std::string lastLog_;  // the game names a fault in its log as it stops
    std::string line_;
    std::vector<uint32_t> shot_;
    OneFinger finger_;
    bool stepped_ = false;
    bool overlay_ = true;  // the host's pictures drawn and taking touches (off: as headless)
    bool failed_ = false;
    bool background_ = false;
    double lastTime_ = 0;
};

void WebRuntime::fail(const std::string& message) {
    failed_ = true;
    std::fprintf(stderr, "tidyhome: %s\n", message.c_str());
    tidyhome_js_fail(message.c_str());
}

// Stamped with the frame count, as the headless runtime stamps its trace, so the two compare.
void WebRuntime::traceLine(std::string_view event) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", double(frames()) / 60.0);
    line_.assign(stamp);
    line_.append(event);
    tidyhome_js_trace(line_.c_str());
}

bool WebRuntime::start(const platform::Options& options, bool trace, bool stepped, bool overlay) {
    stepped_ = stepped;
    overlay_ = overlay;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.majorVersion = 1;
    // A test reads the canvas back after the frame.
    attrs.preserveDrawingBuffer = stepped;
    gl_ = emscripten_webgl_create_context("#canvas", &attrs);
    if (gl_ <= 0) {
        fail("this browser cannot draw the game (no WebGL)");
        return false;
    }
    emscripten_webgl_make_context_current(gl_);

    try {
        // A file the download damaged is named before anything runs.
        eng::Assets(kPack).verifyPack();
        assets_ = std::make_unique<eng::Assets>(kPack);
        fonts_ = std::make_unique<gles2::FontRaster>(*assets_);
        measurer_ = std::make_unique<gles2::RasterTextMeasurer>(*fonts_);
        renderer_ = std::make_unique<gles2::Gles2Renderer>(*assets_, *fonts_);
        renderer_->setAfterDraw([this] { drawOverlay(); });
    } catch (const eng::AssetError& e) {
        fail(e.what());
        return false;
    }
    stored_ = readFile(kSettings);

    platform::EmbedConfig config;
    config.frame = {float(options.windowWidth), float(options.windowHeight)};
    config.assetsDir = kPack;
    config.settingsPath = kSettings;
    config.seed = options.seed;
    config.host = &hostCalls_;
    config.renderer = renderer_.get();
    config.audio = &audio_;
    config.text = measurer_.get();
    config.log = [this](const std::string& tag, const std::string& text) {
        std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
        lastLog_ = text;
    };
    if (trace) config.trace = [this](double, std::string_view event) { traceLine(event); };
    // The start hook puts the simulated host in place for a program with options.
    platform::setProgramOptions(options);
    std::string error;
    game_ = platform::EmbeddedGame::create(std::move(config), error);
    if (!game_) {
        fail(error);
        return false;
    }
    // The simulated host took the bridge; its calls go out to the page's host object, which
    // answers from it unless the page put a real host in its place.
    setHostCalls(&hostCalls_);
    syncSettings();
    lastTime_ = emscripten_get_now() / 1000.0;
    return true;
}

void WebRuntime::frame(double dt, bool draw) {
    if (failed_) return;
    if (!game_->step(dt)) {
        if (game_->engine().hasEnded()) {
            failed_ = true;
            tidyhome_js_fail("the game has ended; reload the page to play again");
        } else {
            fail(lastLog_);
        }
        return;
    }
    if (draw) game_->draw();
    syncSettings();
}

// Game frames without drawing but for the last one when asked: a test plays minutes in seconds.
// Steps that only read a new screen's pictures are not counted, so the frames a test asks for
// are the headless runtime's.
void WebRuntime::step(int frames, bool draw) {
    const uint64_t target = this->frames() + uint64_t(std::max(0, frames));
    while (this->frames() < target && !failed_) frame(platform::kFrameSeconds, draw && this->frames() + 1 == target);
}

// The settings file goes to the browser's storage as one value, so a write there is whole or none.
void WebRuntime::syncSettings() {
    std::string now = readFile(kSettings);
    if (now == stored_) return;
    stored_ = std::move(now);
    tidyhome_js_store(stored_.c_str());
}

void WebRuntime::drawOverlay() {
    platform::HostOverlay* overlay = overlay_ ? platform::hostOverlay() : nullptr;
    if (!overlay) return;
    for (const platform::OverlayBox& b : overlay->boxes(game_->engine().frameSize())) {
        renderer_->fillRect(b.x, b.y, b.w, b.h, b.r, b.g, b.b, b.a);
        if (b.caption.empty() || b.captionPixels <= 0) continue;
        try {
            renderer_->text(b.caption, "arial.ttf", std::max(1, int(b.captionPixels)), b.x, b.y, b.w, b.h);
        } catch (const eng::AssetError&) {
            // no font: the boxes alone still show what the host shows
        }
    }
}

// phase: 0 down, 1 move, 2 up, 3 cancel; x, y in frame pixels.
void WebRuntime::touch(int phase, int id, float x, float y) {
    if (failed_ || phase < 0 || phase > 3) return;
    const eng::Vec2 p{x, y};
    const auto kind = static_cast<platform::TouchPhase>(phase);
    platform::HostOverlay* overlay = overlay_ ? platform::hostOverlay() : nullptr;
    if (!finger_.accept(kind, id, p, overlay, game_->engine().frameSize())) return;
    switch (kind) {
        case platform::TouchPhase::Down:
            game_->touchDown(p);
            break;
        case platform::TouchPhase::Move:
            game_->touchMove(p);
            break;
        case platform::TouchPhase::Up:
            game_->touchUp(p);
            break;
        case platform::TouchPhase::Cancel:
            game_->touchCancel(p);
            break;
    }
}

void WebRuntime::visible(bool shown) {
    if (failed_ || shown == !background_) return;
    background_ = !shown;
    if (background_) {
        // A finger on the glass when the page is hidden never comes back up to us.
        if (auto id = finger_.finger()) touch(3, *id, finger_.last().x, finger_.last().y);
        game_->pause();
    } else {
        game_->resume();
        lastTime_ = emscripten_get_now() / 1000.0;
    }
}

void WebRuntime::resize(int w, int h) {
    if (failed_ || w <= 0 || h <= 0) return;
    game_->resize({float(w), float(h)});
}

const uint32_t* WebRuntime::shot(int& w, int& h) {
    eng::Engine& engine = game_->engine();
    const eng::Size f = engine.frameSize();
    w = int(f.width);
    h = int(f.height);
    shot_.clear();
    try {
        // The scene alone, as the headless runtime's shots show it: no host overlay.
        renderer_->setAfterDraw({});
        if (eng::Scene* s = engine.runningScene()) renderer_->render(*s, *engine.view());
        renderer_->setAfterDraw([this] { drawOverlay(); });
        shot_ = renderer_->readPixels(w, h);
    } catch (const std::exception& e) {
        fail(e.what());
        return nullptr;
    }
    return shot_.data();
}

void WebRuntime::tick() {
    if (stepped_ || background_) return;
    const double now = emscripten_get_now() / 1000.0;
    const double dt = std::min(now - lastTime_, kMaxFrameTime);
    lastTime_ = now;
    frame(dt, true);
}

WebRuntime* runtime = nullptr;

void loop() {
    if (runtime) runtime->tick();
}

}  // namespace

}  // namespace web

using web::runtime;

// What the page calls; see tidyhome_page.js.
extern "C" {

// args: the program's options, one a line ("--seed", "1", ...); frame size in pixels; trace lines
// on the console; frames only when stepped; the host's overlay (off: touches go to the game alone,
// as in the headless runtime).
EMSCRIPTEN_KEEPALIVE int tidyhome_web_start(const char* args, int width, int height, int trace, int stepped,
                                            int overlay) {
    if (runtime) return 0;
    std::vector<std::string> words{"tidyhome"};
    std::istringstream in(args ? args : "");
    for (std::string w; std::getline(in, w);)
        if (!w.empty()) words.push_back(w);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    std::string error;
    auto options = platform::parseOptions(int(argv.size()), argv.data(), error);
    if (!options) {
        tidyhome_js_fail(error.c_str());
        return 0;
    }
    options->windowWidth = width;
    options->windowHeight = height;
    runtime = new web::WebRuntime();
    if (!runtime->start(*options, trace != 0, stepped != 0, overlay != 0)) return 0;
    if (!stepped) emscripten_set_main_loop(web::loop, 0, 0);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void tidyhome_web_step(int frames, int draw) {
    if (runtime) runtime->step(frames, draw != 0);
}
EMSCRIPTEN_KEEPALIVE double tidyhome_web_frames() {
    return runtime ? double(runtime->frames()) : 0;
}
EMSCRIPTEN_KEEPALIVE void tidyhome_web_touch(int phase, int id, float x, float y) {
    if (runtime) runtime->touch(phase, id, x, y);
}
EMSCRIPTEN_KEEPALIVE void tidyhome_web_back() {
    if (runtime) runtime->back();
}
EMSCRIPTEN_KEEPALIVE void tidyhome_web_visible(int shown) {
    if (runtime) runtime->visible(shown != 0);
}
EMSCRIPTEN_KEEPALIVE void tidyhome_web_resize(int width, int height) {
    if (runtime) runtime->resize(width, height);
}
EMSCRIPTEN_KEEPALIVE void tidyhome_web_dump() {
    if (runtime) runtime->dump();
}
EMSCRIPTEN_KEEPALIVE void tidyhome_web_end() {
    if (runtime) runtime->end();
}
// The scene as 0xAARRGGBB pixels, top row first, good until the next call; null on failure.
EMSCRIPTEN_KEEPALIVE const uint32_t* tidyhome_web_shot(int* width, int* height) {
    return runtime ? runtime->shot(*width, *height) : nullptr;
}

// The simulated host behind the page's default host object.
EMSCRIPTEN_KEEPALIVE void tidyhome_simhost_void(const char* name, const char* signature, const int32_t* args,
                                                int count) {
    simhost::SimulatedHost* host = simhost::installed();
    if (!host) return;
    DesktopHostCalls calls(*host);
    for (const char* cls : {kPennantHostClass, kSponsorHostClass}) {
        if (auto m = calls.findStaticMethod(cls, name, signature)) {
            calls.callStaticVoid(*m, std::span<const int32_t>(args, size_t(count)));
            calls.releaseClass(*m);
            return;
        }
    }
}
// A text the caller frees.
EMSCRIPTEN_KEEPALIVE char* tidyhome_simhost_text(const char* name, const char* signature) {
    simhost::SimulatedHost* host = simhost::installed();
    if (!host) return nullptr;
    DesktopHostCalls calls(*host);
    for (const char* cls : {kPennantHostClass, kSponsorHostClass}) {
        if (auto m = calls.findStaticMethod(cls, name, signature)) {
            const std::string text = calls.copyText(calls.callStaticText(*m));
            calls.releaseClass(*m);
            return strdup(text.c_str());
        }
    }
    return nullptr;
}
EMSCRIPTEN_KEEPALIVE int tidyhome_simhost_has(const char* name) {
    simhost::SimulatedHost* host = simhost::installed();
    if (!host) return 0;
    DesktopHostCalls calls(*host);
    for (const char* cls : {kPennantHostClass, kSponsorHostClass}) {
        for (const char* sig : {"()Ljava/lang/String;", "()V", "(I)V", "(IIII)V"}) {
            if (auto m = calls.findStaticMethod(cls, name, sig)) {
                calls.releaseClass(*m);
                return 1;
            }
        }
    }
    return 0;
}
// The script's "host" commands, for a test: banner-height N, interstitial-ready 0|1, icon-ad
// 0|1, reward 0 loaded / 1 failed / 2 earned, gate 1 pass / 0 fail.
EMSCRIPTEN_KEEPALIVE void tidyhome_simhost_control(const char* what, int value) {
    if (!simhost::installed()) return;
    platform::HostControl& host = platform::hostControl();
    const std::string w(what);
    if (w == "banner-height") host.setBannerHeight(value);
    if (w == "interstitial-ready") host.setInterstitialReady(value != 0);
    if (w == "icon-ad") host.setIconAd(value != 0);
    if (w == "gate") host.answerGate(value != 0);
    if (w == "reward")
        host.reward(value == 0   ? platform::RewardEvent::Loaded
                    : value == 1 ? platform::RewardEvent::Failed
                                 : platform::RewardEvent::Earned);
}

// The host's three callbacks, for a real host on the page.
EMSCRIPTEN_KEEPALIVE void tidyhome_reward_loaded() {
    Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardADLoaded(nullptr, nullptr);
}
EMSCRIPTEN_KEEPALIVE void tidyhome_reward_failed() {
    Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardAdFailedToLoad(nullptr, nullptr);
}
EMSCRIPTEN_KEEPALIVE void tidyhome_reward_earned() {
    Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnUserEarnedReward(nullptr, nullptr);
}

}  // extern "C"
