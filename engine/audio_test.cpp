// The audio engine's id rules, paused states and trace lines, over a backend that records calls.
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using eng::Audio;

// Checks Audio from both sides: what it passes to its backend and what it writes to the trace. The
// backend turns play, pause, resume, stop and volume calls into text, while its two queries answer
// from flags the tests set, so a sound can end without any audio running. The fixture wires one
// Audio to that backend and to a trace list, and GoogleTest builds it afresh for each test, so ids
// begin at 1 again.
class RecordingBackend : public eng::AudioBackend {
public:
    std::vector<std::string> calls;
    std::set<unsigned> ended;
    bool musicDone = false;

    void playMusic(const std::string& path, bool loop) override {
        calls.push_back("playMusic " + path + (loop ? " loop" : " once"));
        // A new track has not ended, so a flag left from the one before must not carry over.
        musicDone = false;
    }
    void pauseMusic() override { calls.push_back("pauseMusic"); }
    void resumeMusic() override { calls.push_back("resumeMusic"); }
    void stopMusic() override { calls.push_back("stopMusic"); }
    bool musicFinished() override { return musicDone; }
    void setMusicVolume(float v) override { calls.push_back("musicVolume " + std::to_string(v)); }
    void playEffect(unsigned id, const std::string& path, bool loop, float, float, float) override {
        calls.push_back("play " + std::to_string(id) + " " + path + (loop ? " loop" : " once"));
    }
    void pauseEffect(unsigned id) override { calls.push_back("pause " + std::to_string(id)); }
    void resumeEffect(unsigned id) override { calls.push_back("resume " + std::to_string(id)); }
    void stopEffect(unsigned id) override { calls.push_back("stop " + std::to_string(id)); }
    // An id not put in ended counts as alive, even one never started or already stopped. When a
    // test sees such an id dropped, Audio's own records did it.
    bool effectAlive(unsigned id) override { return !ended.count(id); }
    void setEffectsVolume(float v) override { calls.push_back("effectsVolume " + std::to_string(v)); }
};

struct AudioTest : ::testing::Test {
    RecordingBackend backend;
    std::vector<std::string> trace;
    // Declared last because members are built in order and destroyed in reverse: Audio keeps a
    // reference to backend, and its trace function writes into trace. The /pack/ prefix tells a
    // resolved path from the plain file name.
    Audio audio{backend, [](const std::string& f) { return "/pack/" + f; },
                [this](const std::string& line) { trace.push_back(line); }};

    // Leaves the list empty, so the next comparison sees only the calls that came after.
    std::vector<std::string> takeCalls() { return std::exchange(backend.calls, {}); }
};

TEST_F(AudioTest, TracesEveryCallInTheDocumentedFormat) {
    audio.playBackgroundMusic("background4.mp3", true);
    audio.setBackgroundMusicVolume(0.5f);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("intro.mp3", false);
    audio.setEffectsVolume(1.0f);
    const unsigned a = audio.playEffect("scrub.mp3", true);
    const unsigned b = audio.playEffect("perfect.mp3");
    audio.pauseEffect(a);
    audio.resumeEffect(a);
    audio.stopEffect(b);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.setEffectsVolume(0.25f);

    // The trace carries the file name as given, not the /pack/ path, and volumes without trailing
    // zeros. The calls on all effects give one line each, without ids.
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "music play background4.mp3 loop", "music volume 0.5", "music pause", "music resume",
                         "music stop", "music play intro.mp3 once", "effect volume 1",
                         "effect play scrub.mp3 id=1 loop", "effect play perfect.mp3 id=2 once",
                         "effect pause 1", "effect resume 1", "effect stop 2", "effect pause-all",
                         "effect resume-all", "effect stop-all", "effect volume 0.25"}));
}

TEST_F(AudioTest, IdsStartAtOneAndNeverRepeat) {
    std::vector<unsigned> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(audio.playEffect("a.mp3"));
    audio.stopAllEffects();
    // The first three effects are now both stopped and ended, and the next id must still be 4.
    backend.ended.insert(ids.begin(), ids.end());
    ids.push_back(audio.playEffect("a.mp3"));
    EXPECT_EQ(ids, (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(backend.calls.front(), "play 1 /pack/a.mp3 once");
}

TEST_F(AudioTest, CallsOnAnEndedEffectAreTracedButNotPassedOn) {
    const unsigned done = audio.playEffect("perfect.mp3");
    const unsigned loop = audio.playEffect("scrub.mp3", true);
    backend.ended.insert(done);
    takeCalls();
    trace.clear();

    audio.pauseEffect(done);
    audio.resumeEffect(done);
    audio.stopEffect(done);
    audio.stopEffect(99);  // never started
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(trace, (std::vector<std::string>{"effect pause 1", "effect resume 1", "effect stop 1",
                                               "effect stop 99"}));

    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"pause 2", "resume 2", "stop 2"}));
    // Id 2 is not in ended, so the backend still calls it alive and Audio has to have dropped it
    // itself.
    audio.pauseEffect(loop);  // stopped by stop-all
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(AudioTest, EffectStartedPausedWaitsForResume) {
    // A tool's looping sound: started paused when picked up, resumed while rubbing.
    const unsigned id = audio.playEffect("scrub.mp3", true);
    audio.pauseEffect(id);
    EXPECT_TRUE(audio.effectPaused(id));
    audio.pauseEffect(id);  // already paused
    audio.resumeEffect(id);
    audio.resumeEffect(id);  // already playing
    EXPECT_FALSE(audio.effectPaused(id));
    // Five calls on Audio make three on the backend: the second pause and the second resume change
    // nothing and are not passed on.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"play 1 /pack/scrub.mp3 loop", "pause 1", "resume 1"}));
}

TEST_F(AudioTest, PauseAllLeavesAlreadyPausedEffectsAloneAndResumeAllWakesEveryPausedOne) {
    const unsigned a = audio.playEffect("a.mp3", true);
    const unsigned b = audio.playEffect("b.mp3", true);
    audio.pauseEffect(a);
    takeCalls();
    audio.pauseAllEffects();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"pause 2"}));
    EXPECT_TRUE(audio.effectPaused(a) && audio.effectPaused(b));
    audio.resumeAllEffects();
    // Audio holds its effects in an unordered_map, which promises no order, yet this comparison
    // depends on order: 1 must be resumed before 2.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"resume 1", "resume 2"}));
}

// What a pause over the game takes down and brings back: the effects that were playing, not a
// loop the game had paused itself.
TEST_F(AudioTest, TheEffectsPlayingBeforeAPauseAllAreTheOnesResumed) {
    const unsigned a = audio.playEffect("a.mp3", true);
    const unsigned b = audio.playEffect("b.mp3", true);
    const unsigned c = audio.playEffect("c.mp3");
    audio.pauseEffect(a);
    // Must be taken before pauseAllEffects, after which no effect counts as playing. Effect 1 is
    // already paused, which leaves 2 and 3.
    const std::vector<unsigned> playing = audio.playingEffects();
    EXPECT_EQ(playing, (std::vector<unsigned>{b, c}));
    audio.pauseAllEffects();
    takeCalls();
    trace.clear();
    audio.resumeEffects(playing);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"resume 2", "resume 3"}));
    EXPECT_EQ(trace, (std::vector<std::string>{"effect resume 2,3"}));
    EXPECT_TRUE(audio.effectPaused(a));
}

TEST_F(AudioTest, MusicIsPlayingOnlyWhileItSounds) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("background4.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();  // nothing to resume after a stop
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("intro.mp3", false);
    // The track ends with no call to Audio, so the stored state alone cannot give the right
    // answer; the backend has to be asked.
    backend.musicDone = true;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    takeCalls();
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, VolumesAreKeptWithinZeroToOne) {
    audio.setBackgroundMusicVolume(0.5f);
    // Values out of range are clamped, not refused: 1.5 becomes 1 and, below, -1 becomes 0.
    audio.setEffectsVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    audio.setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);
}

}  // namespace
