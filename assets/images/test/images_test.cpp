// Tests of the picture generator: its box math agrees with the engine's, the rule check reports what
// fails, and the manifest reader rejects bad lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "../gen/layout.h"
#include "../gen/manifest.h"
#include "../gen/rules.h"
#include "../gen/tokens.h"
#include "../gen/trim.h"
#include "engine/assets.h"
#include "engine/node.h"

namespace {

struct Case {
    float w, h, x, y, ax, ay, sx, sy, rot;
};

// The rules are only as good as their boxes: they must be the engine's bounding boxes.
TEST(ImageBoxes, MatchTheEnginesBoundingBoxes) {
    const Case cases[] = {
        {110, 84, 427.14f, 297.14f, 0.5f, 0.5f, 1, 1, 90},       // a hint turned to point down
        {110, 160, 474.06f, -100, 0.5f, 0.5f, 1, 1, 20},         // the home screen's bottle below the canvas
        {110, 160, 484.05f, -176.34f, 0.9f, 0, 1, 1, -5},        // anchor at the bottom, rocking
        {20, 20, 488.04f, -200, 0.5f, 0.5f, 4, 1, 0},            // the stretched hit sprite
        {60, 84, 357.26f, 694.49f, 0.5f, 0.5f, 1, 1, -45},       // a tilted arrow
        {80, 70, 669.74f, 423.93f, 2.5f, 0.5f, 0.6f, 0.6f, 37},  // an anchor outside the picture
        {150, 64, 510, 613.62f, 0.5f, 0.5f, 0.9f, 0.9f, 120},
        {150, 200, 345.27f, 624.6f, 0.45f, 0.3f, -1, 1, 40},  // a negative scale mirrors the box
    };
    for (const auto& c : cases) {
        eng::Node n;
        n.setContentSize({c.w, c.h});
        n.setPosition(c.x, c.y);
        n.setAnchorPoint({c.ax, c.ay});
        n.setScale(c.sx, c.sy);
        n.setRotation(c.rot);
        eng::Rect r = n.getBoundingBox();
        img::Placed p;
        p.x = c.x, p.y = c.y, p.ax = c.ax, p.ay = c.ay, p.sx = c.sx, p.sy = c.sy, p.rot = c.rot;
        img::Box b = img::boxOf(p, c.w, c.h);
        SCOPED_TRACE(testing::Message() << "case at (" << c.x << ", " << c.y << ") rot " << c.rot);
        EXPECT_NEAR(b.x0, r.minX(), 0.01);
        EXPECT_NEAR(b.x1, r.maxX(), 0.01);
        EXPECT_NEAR(b.y0, r.minY(), 0.01);
        EXPECT_NEAR(b.y1, r.maxY(), 0.01);
    }
}

class RuleFixture : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("images_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "manifest");
        write("manifest/a.txt",
              "# two pictures\n"
              "tool.png 100x100 placeholder\n"
              "\"dirt spot.png\" 40x40 placeholder color=#ff0000\n"
              "dot.png 20x20 placeholder\n");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    img::RuleReport check(const std::string& rules, std::string* out = nullptr) {
        write("rules.txt", rules);
        auto m = img::Manifest::read(img::Manifest::filesIn(dir_.string()));
        std::ostringstream os;
        auto r = img::checkRules(m, (dir_ / "rules.txt").string(), os);
        if (out) *out = os.str();
        return r;
    }
    std::filesystem::path dir_;
};

TEST_F(RuleFixture, EachKindPassesAndFailsOnItsBoundary) {
    struct R {
        const char* rule;
        bool ok;
    };
    const R rules[] = {
        {"offscreen tool.png at -50 300", true},  // right edge exactly on the canvas edge
        {"offscreen tool.png at -49 300", false},
        {"offscreen tool.png at 500 -60 rot 45", false},  // the turned box reaches up to y 10.7
        {"offscreen tool.png at 500 -71 rot 45", true},
        {"onscreen tool.png at 50 50", true},
        {"onscreen tool.png at 49 50", false},
        {"apart tool.png at 100 100 ; \"dirt spot.png\" at 170 100", true},
        {"apart tool.png at 100 100 ; \"dirt spot.png\" at 169 100", false},
        {"near 10 tool.png at 100 100 ; \"dirt spot.png\" at 180 100", true},
        {"near 10 tool.png at 100 100 ; \"dirt spot.png\" at 181 100", false},
        {"finger 60 tool.png scale 0.6", true},
        {"finger 60 tool.png scale 0.59", false},
        {"maxsize 24 24 dot.png", true},
        {"maxsize 24 24 dot.png tool.png", false},
        {"samesize tool.png dot.png", false},
        {"canvas tool.png", false},
        // A 20 x 20 sprite stretched to 80 x 20, 50 right of and 25 below the finger, over a 40 x 40 spot
        // at the top edge: the finger reaches it only between y 743 and 758 (10 below the top edge).
        {"wipe 60 15 dot.png scale 4 1 offset 50 -25 ; \"dirt spot.png\" at 300 748", true},
        {"wipe 60 16 dot.png scale 4 1 offset 50 -25 ; \"dirt spot.png\" at 300 748", false},
        {"wipe 60 40 dot.png ; \"dirt spot.png\" at 300 900", false},
        {"offscreen missing.png at 0 0", false},
        {"sideways tool.png", false},
        {"offscreen tool.png at 1", false},
    };
    for (const auto& r : rules) {
        std::string out;
        auto rep = check(std::string(r.rule) + "\n", &out);
        EXPECT_EQ(rep.checked, 1) << r.rule;
        EXPECT_EQ(rep.failed, r.ok ? 0 : 1) << r.rule << "\n" << out;
        if (!r.ok) {
            EXPECT_NE(out.find("rules.txt:1: FAILED"), std::string::npos) << out;
        }
    }
}

TEST_F(RuleFixture, AFailureNamesTheImageAndItsBox) {
    std::string out;
    auto rep = check("# ok\noffscreen tool.png at -50 300\n\noffscreen \"dirt spot.png\" at 10 10\n", &out);
    EXPECT_EQ(rep.checked, 2);
    EXPECT_EQ(rep.failed, 1);
    EXPECT_NE(
        out.find("rules.txt:4: FAILED offscreen: \"dirt spot.png\" at (10.00, 10.00) reaches the canvas"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("x -10.00..30.00, y -10.00..30.00"), std::string::npos) << out;
}

TEST_F(RuleFixture, ManifestRejectsBadLinesWithTheirPlace) {
    const std::pair<const char*, const char*> bad[] = {
        {"x.png 10 placeholder\n", "b.txt:1: bad size '10'"},
        {"x.png 0x10 placeholder\n", "bad size"},
        {"x.png 10x10\n", "expected: NAME WxH LOOK"},
        {"x.png 10x10 placeholder color\n", "expected key=value"},
        {"\n\ntool.png 10x10 placeholder\n", "b.txt:3: 'tool.png' already listed at"},
        {"\"x.png 10x10 placeholder\n", "unclosed quote"},
    };
    for (const auto& [text, message] : bad) {
        write("manifest/b.txt", text);
        try {
            img::Manifest::read(img::Manifest::filesIn(dir_.string()));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const img::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(ImageWords, QuotesKeepBlanksAndHashStartsACommentOnlyAtAWord) {
    auto w = img::splitWords("\"hand (1).png\" 110x84 hand color=#ffd84a  # a note");
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0], "hand (1).png");
    EXPECT_EQ(w[3], "color=#ffd84a");
}

}  // namespace

// The kept rectangle holds every visible pixel with a clear one round it, never beyond the picture,
// and the engine reads the stored file back as the whole picture's size and that rectangle.
TEST(ImageTrim, KeepsTheVisiblePixelsWithAClearBorder) {
    struct Case {
        const char* what;
        int x, y, w, h;  // the painted rectangle
        img::Trim expected;
    };
    const Case cases[] = {
        {"inside", 10, 20, 5, 6, {40, 30, 9, 19, 7, 8}},
        {"touching the corner", 0, 0, 3, 2, {40, 30, 0, 0, 4, 3}},
        {"the whole picture", 0, 0, 40, 30, {40, 30, 0, 0, 40, 30}},
        {"nothing", 0, 0, 0, 0, {40, 30, 0, 0, 0, 0}},
    };
    const std::string dir = ::testing::TempDir() + "/trim";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        img::Pic pic(40, 30);
        cairo_set_source_rgba(pic.cr(), 1, 0, 0, 0.5);
        cairo_rectangle(pic.cr(), c.x, c.y, c.w, c.h);
        cairo_fill(pic.cr());
        const img::Trim t = img::visibleRect(pic);
        EXPECT_EQ(std::tie(t.width, t.height, t.x, t.y, t.w, t.h),
                  std::tie(c.expected.width, c.expected.height, c.expected.x, c.expected.y, c.expected.w,
                           c.expected.h))
            << c.what;
        std::filesystem::remove(dir + "/" + eng::kTrimList);
        img::writeTrimmed(pic, t, dir + "/p.png");
        img::writeTrimList({{"p.png", t}}, dir + "/" + eng::kTrimList);
        const eng::Assets assets(dir);
        const eng::ImageTrim& read = assets.imageTrim("p.png");
        EXPECT_EQ(read.size, eng::Size(40, 30)) << c.what;
        EXPECT_EQ(read.kept.origin, eng::Vec2(float(t.x), float(t.y))) << c.what;
        EXPECT_EQ(read.kept.size, eng::Size(float(t.w), float(t.h))) << c.what;
    }
}
