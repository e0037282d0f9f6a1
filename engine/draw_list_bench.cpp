// The engine's own share of drawing a frame: walking the scene and building the batched geometry
// for 10 full-canvas layers and 200 small turned sprites at 1024 x 768 (no rasterising).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/draw_list.h"
#include "engine/sprite.h"
#include "engine/test_support.h"

namespace {

using namespace eng;

test::TestEngineOptions drawOptions() {
    test::TestEngineOptions o;
    for (int i = 0; i < 10; ++i) o.images.push_back({"layer" + std::to_string(i) + ".png", {1024, 768}});
    for (int i = 0; i < 5; ++i) o.images.push_back({"item" + std::to_string(i) + ".png", {48, 48}});
    return o;
}

// Ten layers, each a full-canvas picture, and the items in the last one, forty of each image.
Scene* buildDrawScene(test::TestEngine& te, bool interleaved) {
    Scene* scene = te.runEmptyScene();
    Layer* top = nullptr;
    for (int i = 0; i < 10; ++i) {
        top = scene->add(Layer::create());
        Sprite* back = top->add(Sprite::create("layer" + std::to_string(i) + ".png"));
        back->setPosition(512, 384);
    }
    for (int i = 0; i < 200; ++i) {
        const int image = interleaved ? i % 5 : i / 40;
        Sprite* s = top->add(Sprite::create("item" + std::to_string(image) + ".png"));
        s->setPosition(float(30 + (i * 37) % 960), float(30 + (i * 53) % 700));
        s->setRotation(float(i * 7 % 360));
        s->setScale(0.8f + float(i % 5) * 0.1f);
    }
    return scene;
}

void BM_DrawListBuild(benchmark::State& state) {
    test::TestEngine te(drawOptions());
    Scene* scene = buildDrawScene(te, state.range(0) != 0);
    DrawListBuilder builder;
    DrawList list;
    for (auto _ : state) {
        builder.build(*scene, *te->view(), list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["batches"] = double(list.batches.size());
    state.counters["quads"] = double(list.quads);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// 0: items grouped by image (5 item batches); 1: images interleaved (a batch per item).
BENCHMARK(BM_DrawListBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
