// Reads the generated pack back: sound files that decode, gapless loops, particle effects that parse, the
// font.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/particle.h"

namespace {

// Checks a built pack against the sound manifest and a table of how the particle effects are used.
// soundManifest turns the manifest into entries, decode picks a reader by file extension, and the
// sound tests judge the samples for length, loudness and loop joins. The particle test parses each
// listed effect with the engine's own parser and follows it to its texture. Helpers report failure
// through empty results, which the tests' size or content checks then catch. The tests share only
// constants and read their files afresh.
const std::filesystem::path kPack = TIDYHOME_PACK_DIR;
const std::filesystem::path kAssets = TIDYHOME_ASSETS_DIR;
constexpr int kRate = 44100;

// A file that cannot be opened gives an empty string rather than an error, so a missing texture or
// font shows up as a failed content check.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

struct SoundEntry {
    std::string kind, name, detail;
};

// Splits each line at '|' and keeps the first three trimmed fields: "loop | a.wav | 2.5" gives
// kind loop, name a.wav, detail 2.5. Blank lines, # comments and lines with fewer than three
// fields are passed over without a message.
std::vector<SoundEntry> soundManifest() {
    std::vector<SoundEntry> out;
    std::istringstream in(readFile(kAssets / "sounds" / "sounds.txt"));
    for (std::string line; std::getline(in, line);) {
        if (trim(line).empty() || trim(line)[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string part; std::getline(fields, part, '|');) f.push_back(trim(part));
        if (f.size() >= 3) out.push_back({f[0], f[1], f[2]});
    }
    return out;
}

// Walks an MP3 frame by frame; returns an empty string when the stream is whole, else the fault.
std::string mp3Fault(const std::string& d) {
    size_t pos = 0;
    if (d.compare(0, 3, "ID3") == 0 && d.size() >= 10) {
        // ID3v2 stores its length in four bytes of seven bits each, not counting the 10-byte
        // header. Bytes 0 0 2 1 mean 2 * 128 + 1 = 257, so the first frame starts at 267.
        pos = 10 + ((size_t(d[6] & 0x7f) << 21) | (size_t(d[7] & 0x7f) << 14) | (size_t(d[8] & 0x7f) << 7) |
                    size_t(d[9] & 0x7f));
    }
    static const int kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kHz[4] = {44100, 48000, 32000, 0};
    size_t end = d.size();
    if (end >= 128 && d.compare(end - 128, 3, "TAG") == 0) end -= 128;
    int frames = 0;
    while (pos < end) {
        if (end - pos < 4) return "trailing bytes after frame " + std::to_string(frames);
        const auto b = [&](size_t i) { return uint8_t(d[pos + i]); };
        if (b(0) != 0xff || (b(1) & 0xe0) != 0xe0) return "no frame sync at byte " + std::to_string(pos);
        if ((b(1) & 0x18) != 0x18 || (b(1) & 0x06) != 0x02) return "not MPEG-1 layer III";
        const int kbps = kKbps[b(2) >> 4], hz = kHz[(b(2) >> 2) & 3];
        if (kbps == 0 || hz == 0) return "bad bitrate or sample rate in frame " + std::to_string(frames);
        if (frames == 0) {
            // lame's Info (or Xing) frame carries the encoder delay that gapless decoders remove.
            const std::string head = d.substr(pos, 64);
            // In MPEG-1 the tag follows the header and side information, at byte 21 for mono and
            // 36 for stereo, so 64 bytes are enough to find it.
            if (head.find("Info") == std::string::npos && head.find("Xing") == std::string::npos)
                return "no Info tag in the first frame";
        }
        // Frame length is 144 * bitrate / sample rate, rounded down, plus the padding bit: 128
        // kbps at 44100 Hz gives 417 bytes, or 418 padded. The next sync check relies on this
        // being exact.
        pos += size_t(144000 * kbps / hz + ((b(2) >> 1) & 1));
        ++frames;
    }
    if (pos != end) return "the last frame runs past the end";
    // The Info frame holds no sound, so a stream needs a second frame to count as audio.
    return frames > 1 ? "" : "no audio frames";
}

// Mono 16-bit samples as the game's decoder gives them (mpg123, gapless).
std::vector<float> decodeMp3(const std::filesystem::path& p) {
    std::vector<float> out;
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) return out;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_format_none(h);
    mpg123_format(h, kRate, MPG123_MONO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, p.c_str()) == MPG123_OK) {
        std::vector<int16_t> buf(8192);
        size_t done = 0;
        int rc;
        do {
            // mpg123_read counts bytes, hence the doubling here and the halving below. Samples in
            // done are kept whatever rc says, since the last read can bring some along with its
            // end code. MPG123_NEW_FORMAT announces the format, and reading goes on.
            rc = mpg123_read(h, reinterpret_cast<unsigned char*>(buf.data()), buf.size() * 2, &done);
            for (size_t i = 0; i < done / 2; ++i) out.push_back(buf[i] / 32768.0f);
        } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
        mpg123_close(h);
    }
    mpg123_delete(h);
    return out;
}

// The samples of a 16-bit mono PCM WAV, or nothing when the file is not one.
std::vector<float> decodeWav(const std::string& d) {
    std::vector<float> out;
    const auto u32 = [&](size_t i) {
        return uint32_t(uint8_t(d[i])) | uint32_t(uint8_t(d[i + 1])) << 8 |
               uint32_t(uint8_t(d[i + 2])) << 16 | uint32_t(uint8_t(d[i + 3])) << 24;
    };
    const auto u16 = [&](size_t i) { return uint16_t(uint8_t(d[i]) | uint8_t(d[i + 1]) << 8); };
    // The RIFF length leaves out the first 8 bytes, so adding them must give the file size; a
    // cut-off file fails here.
    if (d.size() < 44 || d.compare(0, 4, "RIFF") || d.compare(8, 4, "WAVE") || u32(4) + 8 != d.size())
        return out;
    bool pcm = false;
    for (size_t pos = 12; pos + 8 <= d.size();) {
        const std::string id = d.substr(pos, 4);
        const size_t size = u32(pos + 4);
        if (pos + 8 + size > d.size()) return {};
        if (id == "fmt ")
            pcm = u16(pos + 8) == 1 && u16(pos + 10) == 1 && u32(pos + 12) == uint32_t(kRate) &&
                  u16(pos + 22) == 16;
        // Samples count only after a fitting fmt chunk, so data placed before it, or in another
        // format, yields nothing.
        if (id == "data" && pcm)
            for (size_t i = 0; i + 1 < size; i += 2) out.push_back(int16_t(u16(pos + 8 + i)) / 32768.0f);
        // Chunks are padded to an even length that size does not include: one of 5 bytes takes 8 +
        // 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return out;
}

std::vector<float> decode(const std::filesystem::path& p) {
    return p.extension() == ".mp3" ? decodeMp3(p) : decodeWav(readFile(p));
}

float peak(const std::vector<float>& s) {
    float m = 0;
    for (float x : s) m = std::max(m, std::fabs(x));
    return m;
}

TEST(PackSounds, EveryManifestSoundIsAWholeFileWithSoundInIt) {
    const auto sounds = soundManifest();
    ASSERT_FALSE(sounds.empty());
    for (const SoundEntry& e : sounds) {
        SCOPED_TRACE(e.name);
        const std::filesystem::path p = kPack / e.name;
        ASSERT_TRUE(std::filesystem::exists(p));
        const std::string data = readFile(p);
        if (p.extension() == ".mp3") {
            EXPECT_EQ(mp3Fault(data), "");
        }
        const std::vector<float> s = decode(p);
        EXPECT_GT(s.size(), size_t(kRate / 50)) << "shorter than 20 ms, or not decodable";
        EXPECT_GT(peak(s), 0.3f) << "(nearly) silent";
        EXPECT_LT(peak(s), 1.0f) << "clipped";
    }
}

// A loop is played end to start by the mixer: its decoded length must be the manifest's to the sample
// (so the MP3 padding is gone) and the step from its last sample to its first no larger than the
// steps inside it.
TEST(PackSounds, LoopsAreExactAndCloseWithoutAJump) {
    int loops = 0;
    for (const SoundEntry& e : soundManifest()) {
        if (e.kind != "loop" && e.kind != "music") continue;
        SCOPED_TRACE(e.name);
        ++loops;
        const std::vector<float> s = decode(kPack / e.name);
        // Also guards front(), back() and the division by size() - 1 below.
        ASSERT_GT(s.size(), size_t(kRate / 10));
        if (e.kind == "loop") {
            // detail is the length in seconds: 2.5 must decode to exactly 110250 samples.
            EXPECT_EQ(long(s.size()), std::lround(std::atof(e.detail.c_str()) * kRate));
        } else {
            EXPECT_GT(s.size(), size_t(25 * kRate)) << "about half a minute";
            EXPECT_LT(s.size(), size_t(40 * kRate)) << "about half a minute";
        }
        double steps = 0;
        for (size_t i = 1; i < s.size(); ++i) steps += std::fabs(s[i] - s[i - 1]);
        const double meanStep = steps / double(s.size() - 1);
        // The join may be three times the mean step, so a mean of 0.01 allows 0.031. The added
        // 0.001 keeps very quiet loops from failing over rounding.
        EXPECT_LE(std::fabs(s.front() - s.back()), 3 * meanStep + 1e-3);
    }
    // A loop dropped from the manifest would otherwise go unnoticed; adding one means raising this
    // count.
    EXPECT_EQ(loops, 6) << "rubbing, nail brush, vacuum, broom, spray and the music";
}

struct ParticleUse {
    const char* file;
    bool burst;              // created and never stopped, so it must end by itself
    float codeDuration = 0;  // emission duration the screens set, 0 where they keep the file's
};

// How the screens use each effect.
const ParticleUse kParticleUses[] = {
    {"puzzleExplosion.plist", true},      {"dust_new.plist", true},    {"star.plist", true, 0.3f},
    {"progress_bar_star_pa.plist", true}, {"spray.plist", true},       {"cleaningSpray.plist", false},
    {"bubblesSoap.plist", false},         {"popUpShine.plist", false}, {"New_one_Create.plist", false},
    {"milkDrops.plist", false},
};

TEST(PackParticles, EachEffectParsesFitsItsUseAndHasItsTexture) {
    std::vector<std::string> textures;
    for (const ParticleUse& use : kParticleUses) {
        SCOPED_TRACE(use.file);
        const std::filesystem::path p = kPack / use.file;
        ASSERT_TRUE(std::filesystem::exists(p));
        eng::ParticleConfig c;
        ASSERT_NO_THROW(c = eng::ParticleConfig::parse(readFile(p), use.file));
        ASSERT_GT(c.maxParticles, 0);
        ASSERT_GT(c.lifespan, 0);
        if (use.burst) {
            EXPECT_GT(c.duration, 0) << "a burst stops emitting by itself";
            // Emission rate is maxParticles / lifespan; the shortest emission must still show a burst.
            const float shortest = use.codeDuration > 0 ? std::min(use.codeDuration, c.duration) : c.duration;
            // With 30 particles living 1 s, 0.3 s of emission gives 0.3 * 30 / 1 = 9, which is too
            // few; a life of 0.5 s gives 18. The result is capped at maxParticles.
            EXPECT_GE(std::min(float(c.maxParticles), shortest * c.maxParticles / c.lifespan), 10.0f);
        } else {
            EXPECT_EQ(c.duration, -1) << "shown and hidden by its screen, it emits for ever";
        }
        const std::string png = readFile(kPack / c.textureFileName);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << c.textureFileName;
        textures.push_back(c.textureFileName);
    }
    // Sorting brings equal names together for adjacent_find. Two effects naming one texture would
    // overwrite each other's image when the pack is made.
    std::sort(textures.begin(), textures.end());
    EXPECT_EQ(std::adjacent_find(textures.begin(), textures.end()), textures.end())
        << "each has its own texture";
}

TEST(PackFont, ArialIsATrueTypeFontWithItsLicenceBeside) {
    const std::string font = readFile(kPack / "arial.ttf");
    // The length is given because the text starts with a zero byte and would otherwise end there.
    EXPECT_EQ(font.substr(0, 4), std::string("\0\1\0\0", 4));
    EXPECT_NE(readFile(kPack / "arial-LICENSE.txt").find("SIL Open Font License"), std::string::npos);
}

}  // namespace
