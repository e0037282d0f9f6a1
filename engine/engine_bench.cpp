// Frame rate of the engine as the headless runtime drives it: 500 sprites with actions running
// for ever, one frame of 1/60 s per iteration, and the heap allocations each frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/test_support.h"

namespace {
std::atomic<uint64_t> gAllocations{0};
}

// GCC sees free() meet a pointer from an inlined operator new; that pairing is what we want.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation in this program passes here, so a frame that allocates shows in the counter.
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return ::operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return ::operator new(n, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace eng;

// 500 sprites, each with one to three actions repeating for ever: moves, rotations and fades.
Scene* buildScene(test::TestEngine& te, int sprites) {
    Scene* scene = te.runEmptyScene();
    Layer* layer = scene->add(Layer::create());
    for (int i = 0; i < sprites; ++i) {
        Sprite* s = layer->add(Sprite::create("dot.png"), i % 7);
        s->setPosition(static_cast<float>(40 + (i * 37) % 940), static_cast<float>(40 + (i * 53) % 690));
        const double d = 0.5 + 0.1 * (i % 5);
        s->runAction(repeatForever(seq(moveBy(d, {30, 10}), moveBy(d, {-30, -10}))));
        if (i % 2 == 0) s->runAction(repeatForever(rotateBy(2 * d, 90)));
        if (i % 3 == 0) s->runAction(repeatForever(seq(fadeTo(d, 80), fadeTo(d, 255), delay(0.1))));
    }
    return scene;
}

void BM_FrameOf500AnimatedSprites(benchmark::State& state) {
    test::TestEngineOptions options;
    options.images = {{"dot.png", {32, 32}}};
    test::TestEngine te(options);
    buildScene(te, 500);
    // Long enough for every repeat to have gone round at least once.
    te.stepFrames(300);

    const uint64_t before = gAllocations.load();
    for (auto _ : state) te->frame(test::kFrame);
    const uint64_t allocations = gAllocations.load() - before;

    const double frames = static_cast<double>(state.iterations());
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_FrameOf500AnimatedSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
