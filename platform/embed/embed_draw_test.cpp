// tidyhome_draw into a host's current GL context (an offscreen Mesa one): the loading screen
// appears, over the pack, and with no context current the failure is said once.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/embed/tidyhome.h"
#include "platform/gles2/image_decode.h"
#include "platform/testing/egl_context.h"

namespace {

void onLog(void* user, const char* tag, const char* text) {
    static_cast<std::vector<std::string>*>(user)->push_back(std::string(tag) + " " + text);
}

tidyhome_config packConfig(std::vector<std::string>& log, int w, int h) {
    tidyhome_config c;
    tidyhome_config_init(&c);
    c.assets_dir = TIDYHOME_PACK_DIR;
    c.frame_width = w;
    c.frame_height = h;
    c.use_seed = 1;
    c.user = &log;
    c.log = onLog;
    return c;
}

TEST(EmbedDraw, TheLoadingScreenIsDrawnIntoTheHostsContext) {
    egltest::Context& gl = egltest::Context::get();
    const int w = 960, h = 540;
    if (!gl.use(w, h)) GTEST_SKIP() << gl.problem();
    std::vector<std::string> log;
    const tidyhome_config c = packConfig(log, w, h);
    tidyhome_game* game = tidyhome_create(&c);
    ASSERT_NE(game, nullptr);
    glClearColor(1, 0, 1, 1);  // magenta: whatever the game leaves undrawn
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < 60; ++i) tidyhome_step(game, 1.0 / 60.0);
    tidyhome_draw(game);

    std::vector<uint8_t> px(size_t(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int magenta = 0, colours = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        magenta += px[i] == 255 && px[i + 1] == 0 && px[i + 2] == 255;
        colours += px[i] != px[i + 1] || px[i + 1] != px[i + 2];
    }
    EXPECT_EQ(magenta, 0) << "the backdrop does not cover the frame";
    EXPECT_GT(colours, w * h / 2) << "the frame is not the loading screen's picture";
    // A picture to look at, rows top first as a PNG has them.
    std::vector<uint8_t> flipped(px.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(&px[size_t(h - 1 - y) * w * 4], size_t(w) * 4, &flipped[size_t(y) * w * 4]);
    gles2::writePng(std::string(TIDYHOME_TEST_OUT) + "/embed_draw.png", w, h, flipped.data());
    tidyhome_destroy(game);
    for (const auto& l : log) EXPECT_EQ(l.find("cannot draw"), std::string::npos) << l;
}

TEST(EmbedDraw, WithNoContextTheFailureIsSaidOnceAndTheGameRuns) {
    // Each case runs in a process of its own: nothing has made a context current here.
    ASSERT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    std::vector<std::string> log;
    const tidyhome_config c = packConfig(log, 1024, 768);
    tidyhome_game* game = tidyhome_create(&c);
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tidyhome_step(game, 1.0 / 60.0), 1);
        tidyhome_draw(game);
    }
    int said = 0;
    for (const auto& l : log) said += l.find("tidyhome cannot draw") == 0;
    EXPECT_EQ(said, 1);
    tidyhome_destroy(game);
}

}  // namespace
