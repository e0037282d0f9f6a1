// The picture loader: decoded ahead in the format textures take, each picture once, nothing lost
// or waited for forever when pictures are let go of while being decoded.
#include "platform/desktop/picture_loader.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/render_expectations.h"

namespace {

// Runs platform::PictureLoader through request, take and forgetUntaken on real files in a folder
// of the test's own, and checks textureFormatFor separately on bare surfaces. The fixture writes a
// readable a.png and an unreadable broken.png before each test. A picture is requested under a key
// with a path and handed over once by take; after that the key is no longer known and the loader
// can go idle.
class PictureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder a test: ctest runs them side by side.
        dir_ = std::filesystem::path(TIDYHOME_TEST_OUT) / "picture_loader" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir_);
        rendertest::writeImage(path("a.png"), 64, 32, [](int x, int) { return x < 32 ? 0xffff0000u : 0x800000ffu; });
        // The PNG signature is right but no valid chunk follows, so it is the decoding that fails.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test reads it.
        std::ofstream(path("broken.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n not a picture";
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(PictureLoaderTest, DecodesWhatWasAskedForInTheTextureFormat) {
    platform::PictureLoader loader({SDL_PIXELFORMAT_ARGB8888}, 2);
    EXPECT_EQ(loader.take("a.png"), nullptr) << "never asked for";
    loader.request("a.png", path("a.png"));
    loader.request("a.png", path("a.png"));  // once
    EXPECT_TRUE(loader.requested("a.png"));
    SDL_Surface* s = loader.take("a.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format->format, uint32_t(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(s->w, 64);
    EXPECT_EQ(static_cast<const uint32_t*>(s->pixels)[0], 0xffff0000u);
    // Pixel 40 of the first row is past x = 32, in the half-transparent half: alpha 0x80 and full
    // blue must both survive, so the colour is not premultiplied.
    EXPECT_EQ(static_cast<const uint32_t*>(s->pixels)[40], 0x800000ffu);
    SDL_FreeSurface(s);
    EXPECT_FALSE(loader.requested("a.png")) << "taken";
    // One take empties the loader although the picture was requested twice, so the repeat left no
    // second entry.
    EXPECT_TRUE(loader.idle());
}

TEST_F(PictureLoaderTest, UnreadableAndMissingPicturesComeBackEmpty) {
    platform::PictureLoader loader({SDL_PIXELFORMAT_ARGB8888}, 1);
    loader.request("broken.png", path("broken.png"));
    loader.request("gone.png", path("gone.png"));
    EXPECT_EQ(loader.take("broken.png"), nullptr);
    EXPECT_EQ(loader.take("gone.png"), nullptr);
    EXPECT_TRUE(loader.idle());
}

// Let go of while queued or being decoded, then asked for again: every take ends, with the picture.
TEST_F(PictureLoaderTest, ForgettingWhileDecodingNeitherLosesNorHangs) {
    platform::PictureLoader loader({SDL_PIXELFORMAT_ARGB8888}, 2);
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 6; ++i) loader.request("p" + std::to_string(i), path("a.png"));
        loader.forgetUntaken();
        EXPECT_FALSE(loader.requested("p0"));
        // Round 7 asks again for p1, a key forgotten a moment earlier whose decoding may still be
        // under way; take must then wait for the picture, not return null as for a forgotten one.
        loader.request("p" + std::to_string(round % 6), path("a.png"));
        SDL_Surface* s = loader.take("p" + std::to_string(round % 6));
        ASSERT_NE(s, nullptr) << "round " << round;
        SDL_FreeSurface(s);
    }
    while (!loader.idle()) SDL_Delay(1);
}

TEST(PictureLoaderFormat, PicksWhatMakingTheTextureWould) {
    const std::vector<Uint32> gl{SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888,
                                 SDL_PIXELFORMAT_BGR888};
    struct Case {
        const char* name;
        Uint32 surface;
        std::vector<Uint32> formats;
        Uint32 expected;  // 0: the surface's own
    };
    // In gl the first two formats have alpha, so RGB24 passes them by and lands on RGB888. On a
    // little-endian machine RGBA32 is another name for ABGR8888, the second entry, hence 0.
    const Case cases[] = {
        {"RGBA taken as it is", SDL_PIXELFORMAT_RGBA32, gl, 0},
        {"RGB to the first without alpha", SDL_PIXELFORMAT_RGB24, gl, SDL_PIXELFORMAT_RGB888},
        {"RGBA to the first with alpha", SDL_PIXELFORMAT_RGBA32, {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888},
         SDL_PIXELFORMAT_ARGB8888},
        {"nothing fits: the first", SDL_PIXELFORMAT_RGB24, {SDL_PIXELFORMAT_ARGB8888}, SDL_PIXELFORMAT_ARGB8888},
        {"palette left to SDL", SDL_PIXELFORMAT_INDEX8, gl, 0},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, SDL_BITSPERPIXEL(c.surface), c.surface);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(platform::PictureLoader::textureFormatFor(*s, c.formats), c.expected) << c.name;
        SDL_FreeSurface(s);
    }
}

}  // namespace
