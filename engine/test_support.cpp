// Test helpers: PNG writing with zlib, a temporary asset folder and an engine stepped at 1/60 s.
#include "engine/test_support.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace eng::test {

// Gives tests an engine with real inputs and recorded outputs: one-colour PNG files built with
// zlib in a temporary folder, and the engine's trace and log lines kept in memory. TestEngine
// writes the requested images first, then builds the engine on that folder and, if asked, installs
// a view. The touch helpers convert a canvas point to view pixels, queue the event and run one
// frame of kFrame seconds to deliver it. Trace events are stored both with and without their time
// stamp, so a test can match either form.
void RecordingTrace::event(double time, std::string_view text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", time);
    lines.push_back(stamp + std::string(text));
    texts_.emplace_back(text);
}

bool RecordingTrace::contains(std::string_view line) const {
    // event() and clear() change both vectors together, so one index serves both.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line || texts_[i] == line) return true;
    return false;
}

namespace {

// PNG stores integers with the high byte first: 1024 becomes 00 00 04 00.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// The length counts the data alone, while the checksum covers type and data; `start` therefore
// marks the place just after the length.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("encodePng: empty image");
    std::vector<uint8_t> raw;
    // Each row is a filter byte plus four bytes per pixel, so a 2 x 2 image takes 2 * (2 * 4 + 1)
    // = 18 bytes.
    raw.reserve(size_t(height) * (size_t(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < width; ++x) raw.insert(raw.end(), {r, g, b, a});
    }
    // compressBound gives the worst case; compress2 then overwrites packedSize with the real
    // length, to which the buffer is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw std::runtime_error("encodePng: compression failed");
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter set, no interlace
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}

void writePng(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const auto png = encodePng(width, height, r, g, b, a);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open also ends up here, because the stream stays in its failed state.
    if (!out) throw std::runtime_error("writePng: cannot write " + path);
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tidyhome-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, as an exception must not leave a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestEngine::TestEngine(TestEngineOptions options) {
    for (const auto& [name, size] : options.images) addImage(name, size.width, size.height);
    EngineDesc desc;
    desc.assetsDir = assets_.path();
    desc.settingsPath = options.settingsPath;
    desc.seed = options.seed;
    desc.frameSize = options.frameSize;
    desc.audio = options.audio;
    // The engine gets a pointer to trace_ and a callback that writes to log_, so both must outlive
    // it.
    desc.trace = &trace_;
    desc.text = options.text;
    desc.log = [this](const std::string& tag, const std::string& text) { log_.push_back(tag + " " + text); };
    engine_ = std::make_unique<Engine>(std::move(desc));
    if (options.designResolution) {
        auto view = engine_->createView("test");
        view->setDesignResolution(kCanvasSize.width, kCanvasSize.height, ResolutionPolicy::ExactFit);
        engine_->setView(std::move(view));
    }
}

TestEngine::~TestEngine() {
    // Destroyed first, while the folder, trace and log it was given still exist.
    engine_.reset();
}

void TestEngine::addImage(const std::string& name, float width, float height) {
    // Fractions are cut off, 10.7 becoming 10; a size below 1 becomes 0 and makes encodePng throw.
    writePng(assets_.file(name), static_cast<int>(width), static_cast<int>(height));
}

void TestEngine::addFile(const std::string& name, const std::string& content) {
    std::ofstream out(assets_.file(name), std::ios::binary);
    out << content;
}

Scene* TestEngine::runEmptyScene() {
    auto scene = Scene::create();
    // Taken before the move, which leaves `scene` null.
    Scene* raw = scene.get();
    engine_->runWithScene(std::move(scene));
    return raw;
}

void TestEngine::stepFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(kFrame);
}

void TestEngine::stepSeconds(double seconds) {
    // Rounds to whole frames: 0.25 s gives 15, while 0.005 s gives 0.3 and so runs none.
    stepFrames(static_cast<int>(std::lround(seconds * 60.0)));
}

Vec2 TestEngine::toView(Vec2 canvas) const {
    if (const View* v = engine_->view()) return v->canvasToView(canvas);
    // Without a view only y is flipped: in a frame 768 high, canvas y 100 becomes 668.
    return {canvas.x, engine_->frameSize().height - canvas.y};
}

void TestEngine::touchDown(Vec2 canvas, int id) {
    engine_->touchDown(id, toView(canvas));
    stepFrames(1);
}

void TestEngine::touchMove(Vec2 canvas, int id) {
    engine_->touchMove(id, toView(canvas));
    stepFrames(1);
}

void TestEngine::touchUp(Vec2 canvas, int id) {
    engine_->touchUp(id, toView(canvas));
    stepFrames(1);
}

void TestEngine::tap(Vec2 canvas, int id) {
    // Press and release each run a frame, so a tap takes two.
    touchDown(canvas, id);
    touchUp(canvas, id);
}

}  // namespace eng::test
