// The mixer backend on SDL's dummy sound device: one channel per live effect, paused-at-start
// effects that never sound, and ids that stay apart when a channel is used again.
#include "platform/desktop/mixer_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>

#include "engine/test_support.h"

namespace {

// A 16-bit stereo WAV of a quiet tone.
void writeWav(const std::string& path, double seconds) {
    // Four bytes a frame: two channels of 16 bits. Five seconds make 220500 frames and 882000
    // bytes.
    const uint32_t rate = 44100, frames = uint32_t(seconds * rate), bytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make the 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const auto s = int16_t(2000 * std::sin(i * 0.05));
        u16(uint16_t(s));
        u16(uint16_t(s));
    }
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the mixer opens the device. The last argument 0 keeps a driver already
        // set in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        writeWav(dir_.file("long.wav"), 5.0);
        writeWav(dir_.file("short.wav"), 0.02);
        audio_ = std::make_unique<platform::MixerAudio>();
        // A skip in SetUp also keeps the test body from running, so the tests may take an open
        // device for granted.
        if (!audio_->open()) GTEST_SKIP() << "no sound device: " << audio_->problem();
    }
    std::string file(const char* name) const { return dir_.file(name); }
    // Waits (a real sound plays in real time) until the channel has gone quiet.
    static bool quietWithin(int channel, int ms) {
        // True as soon as the channel is quiet; false means it was still playing after about ms
        // milliseconds.
        for (int waited = 0; waited < ms; waited += 5) {
            if (!Mix_Playing(channel)) return true;
            SDL_Delay(5);
        }
        return false;
    }

    // Declared before the mixer, so the mixer is destroyed first and lets go of its sounds while
    // the folder still exists.
    eng::test::TempDir dir_;
    std::unique_ptr<platform::MixerAudio> audio_;
};

// Seventy is more than the 64 channels the mixer starts with, so the 65th start finds none free
// and makes freeChannel() double them to 128.
TEST_F(MixerAudioTest, SeventyEffectsPlayTogetherEachOnItsOwnChannel) {
    for (unsigned id = 1; id <= 70; ++id) audio_->playEffect(id, file("long.wav"), false, 1, 0, 1);
    audio_->flush();
    std::set<int> channels;
    for (unsigned id = 1; id <= 70; ++id) {
        EXPECT_TRUE(audio_->effectAlive(id)) << id;
        channels.insert(audio_->channelOf(id));
    }
    EXPECT_EQ(channels.size(), 70u);
    // A set also counts -1 as one value, so a single effect without a channel could hide in the
    // size check alone.
    EXPECT_EQ(channels.count(-1), 0u);
    EXPECT_GE(audio_->channels(), 70);
}

// Covers both kinds of pause: before flush() it only marks the pending entry, which stays queued
// and so still counts as alive; after it, the mixer channel itself is paused.
TEST_F(MixerAudioTest, EffectPausedInTheFrameItStartedStaysSilentUntilResumed) {
    audio_->playEffect(1, file("long.wav"), true, 1, 0, 1);
    audio_->pauseEffect(1);
    audio_->flush();
    EXPECT_EQ(audio_->channelOf(1), -1) << "it never reached a channel";
    EXPECT_TRUE(audio_->effectAlive(1));
    audio_->resumeEffect(1);
    audio_->flush();
    const int ch = audio_->channelOf(1);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(Mix_Playing(ch));
    EXPECT_FALSE(Mix_Paused(ch));
    audio_->pauseEffect(1);
    EXPECT_TRUE(Mix_Paused(ch));
    EXPECT_TRUE(audio_->effectAlive(1)) << "paused is not ended";
    audio_->resumeEffect(1);
    EXPECT_FALSE(Mix_Paused(ch));
    audio_->stopEffect(1);
    EXPECT_FALSE(Mix_Playing(ch));
    EXPECT_FALSE(audio_->effectAlive(1));
}

// When effect 2 starts on the channel, start() drops effect 1 from the playing table. Later calls
// with id 1 then find no channel and leave effect 2 alone.
TEST_F(MixerAudioTest, EndedEffectsIdDoesNotReachTheEffectThatGetsItsChannel) {
    audio_->playEffect(1, file("short.wav"), false, 1, 0, 1);
    audio_->flush();
    const int ch = audio_->channelOf(1);
    ASSERT_GE(ch, 0);
    // The sound lasts 20 ms; the long limit only allows for a slow machine.
    ASSERT_TRUE(quietWithin(ch, 3000));
    audio_->playEffect(2, file("long.wav"), false, 1, 0, 1);
    audio_->flush();
    ASSERT_EQ(audio_->channelOf(2), ch) << "the first free channel is taken again";
    audio_->pauseEffect(1);
    audio_->stopEffect(1);
    EXPECT_FALSE(Mix_Paused(ch));
    EXPECT_TRUE(Mix_Playing(ch));
    EXPECT_FALSE(audio_->effectAlive(1));
    EXPECT_TRUE(audio_->effectAlive(2));
}

TEST_F(MixerAudioTest, LoopingEffectKeepsPlayingPastItsLength) {
    audio_->playEffect(1, file("short.wav"), true, 1, 0, 1);
    audio_->flush();
    const int ch = audio_->channelOf(1);
    ASSERT_GE(ch, 0);
    // 200 ms is ten times the file's length, so a sound played once would have gone quiet by then.
    EXPECT_FALSE(quietWithin(ch, 200));
    EXPECT_TRUE(audio_->effectAlive(1));
}

TEST_F(MixerAudioTest, EffectVolumeTimesGainSetsTheChannelVolume) {
    audio_->setEffectsVolume(0.5f);
    audio_->playEffect(1, file("long.wav"), false, 1, 0, 0.5f);
    audio_->flush();
    const int ch = audio_->channelOf(1);
    ASSERT_GE(ch, 0);
    // A volume of -1 asks without changing. 0.5 times 0.5 is a quarter of the maximum, 32 of 128.
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 4);
    audio_->setEffectsVolume(1.0f);
    // The gain is kept with the playing effect, so a new overall volume reaches it at once: 1
    // times 0.5 gives 64.
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(MixerAudioTest, GameSoundCallsThroughTheEngineAudio) {
    eng::Audio audio(*audio_, [this](const std::string& f) { return dir_.file(f); }, {});
    // The tool sound: looping, started and paused at once, resumed while rubbing.
    const unsigned scrub = audio.playEffect("long.wav", true);
    // Paused before the flush, so the effect is held back while the click goes ahead.
    audio.pauseEffect(scrub);
    const unsigned click = audio.playEffect("short.wav");
    audio_->flush();
    EXPECT_EQ(audio_->channelOf(scrub), -1);
    // Holds even if the 20 ms click has already ended: channelOf() goes by the recorded owner, not
    // by whether the channel still sounds.
    EXPECT_GE(audio_->channelOf(click), 0);
    audio.resumeEffect(scrub);
    audio_->flush();
    EXPECT_GE(audio_->channelOf(scrub), 0);
    audio.stopAllEffects();
    EXPECT_EQ(audio_->channelOf(scrub), -1);
    EXPECT_EQ(audio_->channelOf(click), -1);
}

}  // namespace
