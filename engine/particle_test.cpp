// Particle lists read from files, and the emission and motion of particle effects.
#include "engine/particle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/actions.h"
#include "engine/plist.h"
#include "engine/test_support.h"

namespace eng {
namespace {

std::string testData(const std::string& name) {
    // Binary mode matters because PNG bytes are read through here too, and newline translation
    // would alter them. A file that cannot be opened is recorded as a failure, but the test goes
    // on with an empty string.
    std::ifstream in(std::string(TIDYHOME_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A particle list of the given keys (every value a <real>) over the dot texture.
std::string plistOf(const std::map<std::string, double>& keys) {
    std::ostringstream s;
    s << "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
    // The map holds each key once, which the parser requires, since it refuses duplicates. Numbers
    // go through the stream's default six significant digits, enough for the short values used in
    // these tests.
    for (const auto& [k, v] : keys) s << "<key>" << k << "</key><real>" << v << "</real>\n";
    s << "<key>textureFileName</key><string>dot.png</string>\n</dict></plist>\n";
    return s.str();
}

// An engine with the dot texture, a running scene and the named lists in its asset folder.
struct Rig {
    // The engine is built in the initialiser and only then asked for its scene. options is static
    // because it runs while t is still being constructed.
    explicit Rig(uint32_t seed = 1) : t(options(seed)) { scene = t.runEmptyScene(); }
    static test::TestEngineOptions options(uint32_t seed) {
        test::TestEngineOptions o;
        o.seed = seed;
        o.images = {{"dot.png", {8, 8}}, {"particle_dot.png", {4, 4}}};
        return o;
    }
    // The steps depend on each other: the effect's constructor reads the list through the current
    // engine, so the file must be added and this rig's engine made current before create runs.
    // Tests that hold several rigs rely on this to give each effect the assets and the seed of its
    // own engine. The scene owns the effect, and the returned pointer is valid only while it stays
    // there.
    ParticleEffect* add(const std::string& name, const std::string& text) {
        t.addFile(name, text);
        t->makeCurrent();
        return scene->add(ParticleEffect::create(name));
    }
    test::TestEngine t;
    Scene* scene = nullptr;
};

// --- reading ---------------------------------------------------------------------------------

TEST(PlistTest, FixtureValuesVariancesAndEmbeddedTexture) {
    const ParticleConfig c = ParticleConfig::parse(testData("sparkle.plist"), "sparkle.plist");
    EXPECT_EQ(c.maxParticles, 120);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.lifespan, 0.8f);
    EXPECT_FLOAT_EQ(c.lifespanVariance, 0.2f);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.angleVariance, 30);
    EXPECT_FLOAT_EQ(c.speed, 150);
    EXPECT_FLOAT_EQ(c.speedVariance, 25.5f);
    EXPECT_EQ(c.sourcePosition, Vec2(12, -8));
    EXPECT_EQ(c.sourcePositionVariance, Vec2(4, 2));
    EXPECT_EQ(c.gravity, Vec2(0, -300));
    EXPECT_FLOAT_EQ(c.radialAccel, -10);
    EXPECT_FLOAT_EQ(c.radialAccelVariance, 1.5f);
    EXPECT_FLOAT_EQ(c.tangentialAccel, 20);            // written as a <string>
    EXPECT_FLOAT_EQ(c.tangentialAccelVariance, 2.5f);  // the long spelling of the key
    EXPECT_FLOAT_EQ(c.startSize, 32);                  // an <integer>
    EXPECT_FLOAT_EQ(c.startSizeVariance, 8);
    EXPECT_FLOAT_EQ(c.finishSize, 4);
    EXPECT_FLOAT_EQ(c.finishSizeVariance, 1);
    EXPECT_FLOAT_EQ(c.rotationStartVariance, 45);
    EXPECT_FLOAT_EQ(c.rotationEnd, 180);
    EXPECT_FLOAT_EQ(c.rotationEndVariance, 10);
    EXPECT_EQ(c.startColor, (Color4F{1, 0.84f, 0.25f, 1}));
    EXPECT_EQ(c.startColorVariance, (Color4F{0, 0.1f, 0.1f, 0}));
    EXPECT_EQ(c.finishColor, (Color4F{1, 1, 1, 0}));
    EXPECT_EQ(c.finishColorVariance, (Color4F{0, 0, 0, 0.05f}));
    EXPECT_EQ(c.emitterType, 0);
    EXPECT_EQ(c.blendSource, 1);
    EXPECT_EQ(c.blendDestination, 771);
    EXPECT_EQ(c.textureFileName, "sparkle_texture.png");
    // The picture inside the list has to come out byte for byte equal to the same PNG kept as a
    // separate file, so both the base64 and the gzip layer must have been undone.
    const std::string png = testData("particle_dot.png");
    EXPECT_EQ(c.textureImage, std::vector<uint8_t>(png.begin(), png.end()));
}

// A radius-mode list. The later checks compare with the initialisers in ParticleConfig, and two of
// those carry meaning for the simulation: a duration of -1 emits without end, and a finishSize of
// -1 keeps each particle at its starting size. A parser that stored 0 for absent keys would stop
// the effect in its first frame and shrink its particles away.
TEST(PlistTest, MissingKeysKeepDefaults) {
    const ParticleConfig c = ParticleConfig::parse(testData("vortex.plist"), "vortex.plist");
    EXPECT_EQ(c.emitterType, 1);  // a <real> where an integer is meant
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.maxRadius, 200);
    EXPECT_FLOAT_EQ(c.minRadius, 10);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(c.rotatePerSecondVariance, 15);
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.finishSize, -1);
    EXPECT_FLOAT_EQ(c.speed, 0);
    EXPECT_EQ(c.gravity, Vec2());
    EXPECT_EQ(c.startColor, (Color4F{1, 1, 1, 1}));
    EXPECT_EQ(c.finishColorVariance, (Color4F{0, 0, 0, 0}));
    EXPECT_EQ(c.blendSource, 770);
    EXPECT_EQ(c.blendDestination, 771);
    EXPECT_TRUE(c.textureImage.empty());
}

// One text packs in the syntax that is legal but easy to miss: a byte order mark, a document type
// with an internal subset, single-quoted attributes, comments between elements, padded numbers,
// and empty elements in both their short and long forms.
TEST(PlistTest, ValueTree) {
    const PlistValue v = parsePlist(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE plist [ <!ENTITY x \"y\"> ]>\n"
        "<plist version='1.0'><!-- c --><dict>\n"
        "  <key>a&amp;b</key> <array> <integer> -12 </integer> <real>2.5e1</real> <true/> <false></false>"
        "    <string/> <dict/> </array>\n"
        "  <key>s</key><string>&lt;&#65;&#x263A;<![CDATA[<raw>&]]><!-- gone -->z</string>\n"
        "  <key>d</key><data>AAEC</data>\n"
        "</dict></plist>\n",
        "tree.plist");
    ASSERT_EQ(v.kind, PlistValue::Kind::Dict);
    EXPECT_EQ(v.keys, (std::vector<std::string>{"a&b", "s", "d"}));
    const PlistValue* a = v.find("a&b");
    ASSERT_TRUE(a && a->kind == PlistValue::Kind::Array);
    ASSERT_EQ(a->items.size(), 6u);
    EXPECT_EQ(a->items[0].kind, PlistValue::Kind::Integer);
    EXPECT_EQ(a->items[0].number, -12);
    EXPECT_EQ(a->items[1].number, 25);
    // Booleans keep their value in number, 1 for true and 0 for false, so code that reads a
    // numeric key need not treat them apart.
    EXPECT_EQ(a->items[2].number, 1);
    EXPECT_EQ(a->items[3].kind, PlistValue::Kind::Boolean);
    EXPECT_EQ(a->items[3].number, 0);
    EXPECT_EQ(a->items[4].kind, PlistValue::Kind::String);
    EXPECT_EQ(a->items[5].kind, PlistValue::Kind::Dict);
    // The string is joined from five pieces: a named entity, a decimal and a hexadecimal character
    // reference, a CDATA section and plain text. The hexadecimal one becomes three UTF-8 bytes,
    // the CDATA content stays literal with its angle brackets and ampersand, and the comment in
    // between leaves nothing behind.
    EXPECT_EQ(v.find("s")->text, "<A\xE2\x98\xBA<raw>&z");
    // The parser hands over a data element as text; turning it into bytes is a separate call,
    // which takes the file name for its errors.
    EXPECT_EQ(decodeBase64(v.find("d")->text, "tree.plist"), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(v.find("nothing"), nullptr);
}

// The cases cover two layers: text that is not a well-formed property list, and well-formed lists
// whose values make no sense for an effect, such as a negative maxParticles or an emitterType of
// 2. Both must end in the same exception type, so that a caller has one thing to catch. The label
// of each case appears in the failure message, as the texts look much alike.
TEST(PlistTest, MalformedTextIsAnAssetErrorNamingTheFile) {
    const std::string head = "<plist version=\"1.0\"><dict>";
    const std::string tail = "</dict></plist>";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"no plist element", "<dict></dict>"},
        {"unclosed dict", head + "<key>a</key><real>1</real></plist>"},
        {"mismatched close", head + "<key>a</key><real>1</integer>" + tail},
        {"key without value", head + "<key>a</key>" + tail},
        {"value without key", head + "<real>1</real>" + tail},
        {"duplicate key", head + "<key>a</key><real>1</real><key>a</key><real>2</real>" + tail},
        {"text in a dict", head + "stray<key>a</key><real>1</real>" + tail},
        {"unknown element", head + "<key>a</key><float>1</float>" + tail},
        {"not a real", head + "<key>speed</key><real>fast</real>" + tail},
        {"trailing junk in a real", head + "<key>speed</key><real>1.5x</real>" + tail},
        {"not an integer", head + "<key>maxParticles</key><integer>1.5</integer>" + tail},
        {"bad entity", head + "<key>a</key><string>&nbsp;</string>" + tail},
        {"unterminated comment", head + "<!-- " + tail},
        {"text after plist", head + tail + "x"},
        {"root is not a dict", "<plist><array/></plist>"},
        {"numeric key holds words", head + "<key>speed</key><string>fast</string>" + tail},
        {"numeric key holds a dict", head + "<key>angle</key><dict/>" + tail},
        {"negative max", head + "<key>maxParticles</key><real>-3</real>" + tail},
        {"max beyond any effect", head + "<key>maxParticles</key><real>900000000</real>" + tail},
        {"unknown emitter type", head + "<key>emitterType</key><integer>2</integer>" + tail},
        {"texture data not base64", head + "<key>textureImageData</key><string>@@@@</string>" + tail},
        {"texture data not gzip", head + "<key>textureImageData</key><string>AAECAwQF</string>" + tail},
        {"truncated gzip", head + "<key>textureImageData</key><string>H4sIAAAAAAAC/+sM8HPn</string>" + tail},
    };
    for (const auto& [label, text] : cases) {
        try {
            ParticleConfig::parse(text, "broken.plist");
            ADD_FAILURE() << label << ": accepted";
        } catch (const AssetError& e) {
            // Any other exception type is not caught here and fails the whole test. The message is
            // searched for the name given to parse, since the text itself does not say which file
            // it came from.
            EXPECT_NE(std::string(e.what()).find("broken.plist"), std::string::npos)
                << label << ": " << e.what();
        }
    }
    // Every cut of a good file short of its closing tag is refused, never read as far as it goes.
    const std::string good = testData("sparkle.plist");
    // The 8 is the length of the closing tag, so end lies just past it. Whatever follows, such as
    // a final newline, is left out, because a cut there would still hold a complete list. The
    // longest cut tried lacks only the tag's last character.
    const size_t end = good.rfind("</plist>") + 8;
    for (size_t n = 0; n < end; ++n)
        EXPECT_THROW(ParticleConfig::parse(good.substr(0, n), "cut.plist"), AssetError) << n;
}

TEST(ParticleTest, CreateReportsMissingAndBadFilesByName) {
    Rig rig;
    rig.t.addFile("bad.plist", "<plist><dict><key>speed</key></dict></plist>");
    rig.t.addFile("notexture.plist",
                  "<plist><dict><key>textureFileName</key><string>gone.png</string></dict></plist>");
    // Each pair holds the file to create and the name its error must contain. The first fails on
    // reading and the second on parsing, so both name the list. The third parses well but has
    // neither its texture file nor embedded data, so its error has to name the missing picture.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"nothing.plist", "nothing.plist"}, {"bad.plist", "bad.plist"}, {"notexture.plist", "gone.png"}};
    for (const auto& [file, named] : cases) {
        try {
            ParticleEffect::create(file);
            ADD_FAILURE() << file << ": accepted";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
        }
    }
}

TEST(ParticleTest, TextureKeyPrefersAnExistingFileThenEmbeddedData) {
    Rig rig;
    const std::string sparkle = testData("sparkle.plist");
    // The file it names is not in the asset folder: the embedded picture is used.
    EXPECT_EQ(rig.add("sparkle.plist", sparkle)->textureKey(), "sparkle.plist");
    // The key is chosen in the constructor, so an image added now can only affect effects created
    // afterwards; hence the second list with the same text.
    rig.t.addImage("sparkle_texture.png", 4, 4);
    EXPECT_EQ(rig.add("sparkle2.plist", sparkle)->textureKey(), "sparkle_texture.png");
    EXPECT_EQ(rig.add("plain.plist", plistOf({{"maxParticles", 1}}))->textureKey(), "dot.png");
}

// --- emission --------------------------------------------------------------------------------

TEST(ParticleTest, EmissionFollowsTheRateUpToMaxParticles) {
    struct Case {
        double max, lifespan;
        int frames;
        size_t expected;
    };
    // The rate is max divided by lifespan. 30 in 1 s means one every second frame: none after
    // frame 1, one after frame 2, 29 after frame 59. 120 in 2 s is one a frame, so 90 frames give
    // 90. 10 in 10 s is one every 60 frames, so 300 frames give 5. After 630 frames all ten are
    // out, and the oldest, emitted in frame 60, has not yet lived its 600 frames.
    const std::vector<Case> cases = {
        {30, 1.0, 1, 0},    {30, 1.0, 2, 1},    {30, 1.0, 59, 29},   {30, 1.0, 60, 30},
        {120, 2.0, 90, 90}, {10, 10.0, 300, 5}, {10, 10.0, 630, 10},
    };
    for (const Case& c : cases) {
        Rig rig;
        ParticleEffect* fx =
            rig.add("fx.plist", plistOf({{"maxParticles", c.max}, {"particleLifespan", c.lifespan}}));
        for (int i = 0; i < c.frames; ++i) {
            rig.t.stepFrames(1);
            // Checked after every frame, as a brief overshoot would not show in the final count.
            ASSERT_LE(fx->particles().size(), size_t(c.max));
        }
        EXPECT_EQ(fx->particles().size(), c.expected) << c.max << "/" << c.lifespan << " after " << c.frames;
        EXPECT_TRUE(fx->isActive());
    }
    // Lives of up to 1.5 s at 30 a second would make 45; the pool holds 30.
    Rig rig;
    ParticleEffect* fx =
        rig.add("fx.plist",
                plistOf({{"maxParticles", 30}, {"particleLifespan", 1}, {"particleLifespanVariance", 0.5}}));
    // Staying at or below 30 would also hold for an effect that emits too little. Recording the
    // peak over 600 frames, 10 s and so several lifetimes, shows that the limit is really reached.
    size_t most = 0;
    for (int i = 0; i < 600; ++i) {
        rig.t.stepFrames(1);
        ASSERT_LE(fx->particles().size(), 30u);
        most = std::max(most, fx->particles().size());
    }
    EXPECT_EQ(most, 30u);
}

TEST(ParticleTest, FiniteDurationStopsEmittingAndLeavesAnEmptyEffectInPlace) {
    // 120 particles a second for 0.25 s, each living 1 s.
    struct Case {
        double fileDuration;
        float override;  // 0: keep the file's
    };
    // The same quarter second is set in three ways: by the file, by setDuration over an endless
    // file, and by setDuration over a longer one. All must give the same counts.
    for (const Case c : {Case{0.25, 0}, Case{-1, 0.25f}, Case{3, 0.25f}}) {
        Rig rig;
        ParticleEffect* fx =
            rig.add("fx.plist",
                    plistOf({{"maxParticles", 120}, {"particleLifespan", 1}, {"duration", c.fileDuration}}));
        if (c.override != 0) fx->setDuration(c.override);
        // Two particles come each frame, so 14 frames make 28 with about 0.233 s elapsed and the
        // effect still active. The 15th brings the count to 30, reaches 0.25 s and ends the
        // emission within that same update.
        rig.t.stepFrames(14);
        EXPECT_TRUE(fx->isActive());
        rig.t.stepFrames(1);
        EXPECT_FALSE(fx->isActive());
        EXPECT_EQ(fx->particles().size(), 30u);
        // A particle emitted in frame k first ages in frame k + 1 and is dropped in frame k + 60.
        // After frame 60 all 30 therefore remain, frame 61 takes the pair from frame 1, and after
        // frame 74 only the pair from frame 15 is left.
        rig.t.stepFrames(45);
        EXPECT_EQ(fx->particles().size(), 30u);
        rig.t.stepFrames(1);  // the first two die 1 s after their frame, nothing new comes
        EXPECT_EQ(fx->particles().size(), 28u);
        rig.t.stepFrames(13);
        EXPECT_EQ(fx->particles().size(), 2u);  // the last two, emitted at 0.25 s
        rig.t.stepFrames(1);
        EXPECT_TRUE(fx->particles().empty());
        rig.t.stepFrames(60);
        EXPECT_TRUE(fx->particles().empty());
        // An effect that has run out does not remove itself: it stays a child of the scene, ready
        // for resetSystem, until someone removes it.
        EXPECT_EQ(fx->parent(), rig.scene);
        EXPECT_EQ(rig.scene->children().size(), 1u);
    }
    // A duration that ends inside a frame emits only up to its end.
    for (auto [duration, emitted] : {std::pair{0.26f, 31u}, std::pair{0.01f, 1u}, std::pair{0.0f, 0u}}) {
        // At 120 a second, 0.26 s is worth 31.2 particles and 0.01 s is worth 1.2, and the
        // fraction is never emitted. A zero duration gives no emission time at all, yet still has
        // to switch the effect off. The 30 frames are shorter than the 1 s life, so the count
        // equals everything emitted.
        Rig rig;
        ParticleEffect* fx = rig.add("fx.plist", plistOf({{"maxParticles", 120}, {"particleLifespan", 1}}));
        fx->setDuration(duration);
        rig.t.stepFrames(30);
        EXPECT_EQ(fx->particles().size(), emitted) << duration;
        EXPECT_FALSE(fx->isActive());
    }
}

TEST(ParticleTest, ResetSystemStartsAgainFromTheBeginning) {
    Rig rig;
    ParticleEffect* fx =
        rig.add("fx.plist", plistOf({{"maxParticles", 60}, {"particleLifespan", 0.5}, {"duration", 0.25}}));
    // 60 particles per 0.5 s life are two a frame, so the quarter second emits 30 by frame 15. The
    // last of them are gone by frame 45, long before frame 120.
    rig.t.stepFrames(120);
    ASSERT_FALSE(fx->isActive());
    ASSERT_TRUE(fx->particles().empty());
    fx->resetSystem();
    EXPECT_TRUE(fx->isActive());
    rig.t.stepFrames(15);
    EXPECT_EQ(fx->particles().size(), 30u);
    EXPECT_FALSE(fx->isActive());
    // Restarting mid-flight drops the living particles and emits afresh.
    fx->resetSystem();
    EXPECT_TRUE(fx->particles().empty());
    // Five frames at two each make 10. Had the 30 living particles been kept, the count would be
    // 40.
    rig.t.stepFrames(5);
    EXPECT_EQ(fx->particles().size(), 10u);
}

// --- motion ----------------------------------------------------------------------------------

void expectSameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    // The sizes are asserted first because the loop indexes both lists. Values are compared
    // exactly, without a tolerance: equal seeds and equal steps must give equal floats. Comparing
    // by index also requires that dead particles were replaced in the same order on both sides.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].pos, b[i].pos) << i;
        EXPECT_EQ(a[i].start, b[i].start) << i;
        EXPECT_EQ(a[i].dir, b[i].dir) << i;
        EXPECT_EQ(a[i].color, b[i].color) << i;
        EXPECT_EQ(a[i].size, b[i].size) << i;
        EXPECT_EQ(a[i].rotation, b[i].rotation) << i;
        EXPECT_EQ(a[i].timeToLive, b[i].timeToLive) << i;
    }
}

TEST(ParticleTest, SameSeedSameParticlesWhereverTheNodeIs) {
    const std::string sparkle = testData("sparkle.plist");
    Rig a(7), b(7), c(8);
    ParticleEffect* fa = a.add("s.plist", sparkle);
    ParticleEffect* fb = b.add("s.plist", sparkle);
    ParticleEffect* fc = c.add("s.plist", sparkle);
    // Particles live in the node's space: moving, turning or scaling the node changes nothing.
    fb->setPosition(300, 200);
    fb->setRotation(45);
    fb->setScale(2);
    // The movement takes 30 of the 40 frames, so the node is in motion while particles are being
    // emitted as well as while they fly.
    fb->runAction(moveBy(0.5, {100, -50}));
    for (int i = 0; i < 40; ++i) {
        a.t.stepFrames(1);
        b.t.stepFrames(1);
        c.t.stepFrames(1);
    }
    // Two empty lists would also compare equal, so a fair number of particles is demanded first.
    // The rig with another seed then shows that the seed really reaches the particles.
    ASSERT_GT(fa->particles().size(), 20u);
    expectSameParticles(fa->particles(), fb->particles());
    ASSERT_FALSE(fc->particles().empty());
    EXPECT_NE(fa->particles()[0].pos, fc->particles()[0].pos);
    for (const Particle& p : fa->particles()) EXPECT_EQ(p.start, Vec2(12, -8));  // the file's source position
}

TEST(ParticleTest, GravityModeMotionAndInterpolationOverLife) {
    // One particle a frame, each living 1 s; particles()[0] is the oldest until it dies.
    struct Case {
        double finishSize;
        float sizeAtHalf;
    };
    // Halfway from 10 to 30 the size is 20; with -1 it must stay at 10 instead of heading for a
    // size of -1.
    for (const Case c : {Case{30, 20}, Case{-1, 10}}) {
        Rig rig;
        ParticleEffect* fx = rig.add("fx.plist", plistOf({{"maxParticles", 60},
                                                          {"particleLifespan", 1},
                                                          {"angle", 90},
                                                          {"speed", 100},
                                                          {"gravityy", -100},
                                                          {"startParticleSize", 10},
                                                          {"finishParticleSize", c.finishSize},
                                                          {"rotationEnd", 90},
                                                          {"startColorGreen", 0},
                                                          {"startColorBlue", 0},
                                                          {"finishColorRed", 0},
                                                          {"finishColorGreen", 0},
                                                          {"finishColorAlpha", 0}}));
        // Frame 1 emits the first particle without moving it, so 31 frames give it exactly 30
        // steps.
        rig.t.stepFrames(31);  // the first particle is now 0.5 s old
        const Particle& p = fx->particles()[0];
        EXPECT_NEAR(p.timeToLive, 0.5, 1e-5);
        EXPECT_NEAR(p.dir.x, 0, 1e-3);
        EXPECT_NEAR(p.dir.y, 50, 1e-3);  // 100 up, slowed by 100 per second
        // Stepwise: each of the 30 steps adds the speed after that step's pull.
        const double dt = 1.0 / 60, expectedY = 30 * dt * 100 - 100 * dt * dt * (30 * 31 / 2.0);
        // The sum comes to about 37.08, where the smooth curve would give 37.5 and moving before
        // accelerating about 37.92. The tolerance is tight enough to tell the three apart.
        EXPECT_NEAR(p.pos.y, expectedY, 1e-2);
        EXPECT_NEAR(p.size, c.sizeAtHalf, 1e-3);
        EXPECT_NEAR(p.rotation, 45, 1e-3);
        EXPECT_NEAR(p.color.r, 0.5, 1e-4);
        EXPECT_NEAR(p.color.g, 0, 1e-4);
        EXPECT_NEAR(p.color.b, 0.5, 1e-4);
        EXPECT_NEAR(p.color.a, 0.5, 1e-4);
    }
}

TEST(ParticleTest, RadialAndTangentialAccelerationFollowThePosition) {
    // Two a second: the first leaves the emitter at 0.5 s heading along +x.
    Rig rig;
    ParticleEffect* fx = rig.add("fx.plist", plistOf({{"maxParticles", 1},
                                                      {"particleLifespan", 0.5},
                                                      {"speed", 60},
                                                      {"radialAcceleration", -600},
                                                      {"tangentialAcceleration", 1200}}));
    // The interval is 0.5 s, so frame 30 emits the particle and frame 31 is its first step: 60 a
    // second for 1/60 s puts it at x = 1.
    rig.t.stepFrames(31);
    ASSERT_EQ(fx->particles().size(), 1u);
    const Particle& p = fx->particles()[0];
    // On the emitter there is no radial direction, so the first step is straight.
    EXPECT_NEAR(p.pos.x, 1, 1e-4);
    EXPECT_NEAR(p.pos.y, 0, 1e-4);
    // p still refers to the same particle after this frame: the pool holds only one, its storage
    // was reserved up front, and its life runs for 30 steps.
    rig.t.stepFrames(1);
    // At (1, 0): radial pulls back along x, tangential pushes a quarter turn ahead (+y).
    EXPECT_NEAR(p.dir.x, 60 - 600.0 / 60, 1e-3);
    EXPECT_NEAR(p.dir.y, 1200.0 / 60, 1e-3);
}

TEST(ParticleTest, RadiusModeCirclesInwardsToMinRadius) {
    Rig rig;
    ParticleEffect* fx = rig.add("vortex.plist", testData("vortex.plist"));
    rig.t.stepFrames(3);  // 20 a second: the first at 0.05 s
    ASSERT_EQ(fx->particles().size(), 1u);
    // A copy, not a reference: the loop compares later states with these starting values, while
    // the particle in the effect keeps changing.
    const Particle first = fx->particles()[0];
    EXPECT_GE(first.radius, 180);
    EXPECT_LE(first.radius, 220);
    float last = first.radius;
    // 40 particles at 20 a second mean a life of 2 s, or 120 steps. The particle is dropped in the
    // 120th, so 119 is the last age at which it can be looked at.
    for (int age = 1; age <= 119; ++age) {
        rig.t.stepFrames(1);
        const Particle& p = fx->particles()[0];
        ASSERT_LT(p.radius, last) << age;
        last = p.radius;
        // pos is relative to the point of emission, so its length alone must equal the radius,
        // wherever the source lies.
        EXPECT_NEAR(std::hypot(p.pos.x, p.pos.y), p.radius, 1e-2);
        const double t = age / 60.0;
        // The radius falls in a straight line from its random start to 10 over the 2 s. From 200
        // it would be 105 after 60 steps.
        EXPECT_NEAR(p.radius, first.radius + (10 - first.radius) * t / 2, 1e-2) << age;
        EXPECT_NEAR(p.angle, first.angle + first.degreesPerSecond * t, 1e-2) << age;
    }
    // One step is still to go, so the radius is short of 10 by one step's change: about 1.6 for a
    // start at 200.
    EXPECT_NEAR(last, 10, (first.radius - 10) / 120 + 1e-2);
}

}  // namespace
}  // namespace eng
