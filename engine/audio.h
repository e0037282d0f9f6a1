// The simple audio engine: one background music and numbered sound effects. The bookkeeping
// (ids, paused state, volumes, trace lines) is here; a backend makes the sound or stays silent.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // False once a non-looping track has ended by itself.
    virtual bool musicFinished() { return false; }
    virtual void setMusicVolume(float v) = 0;
    virtual void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    // True while the effect has not ended by itself (looping effects never end).
    virtual bool effectAlive(unsigned id) {
        (void)id;
        return true;
    }
    virtual void setEffectsVolume(float v) = 0;
};

// Records nothing and plays nothing; the headless runtime's backend.
class SilentAudio : public AudioBackend {
public:
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(unsigned, const std::string&, bool, float, float, float) override {}
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void stopEffect(unsigned) override {}
    void setEffectsVolume(float) override {}
};

class Audio {
public:
    // resolve maps a file name to its path in the asset folder (throws if missing);
    // trace receives one line per call, without the time.
    Audio(AudioBackend& backend, std::function<std::string(const std::string&)> resolve,
          std::function<void(const std::string&)> trace);

    void playBackgroundMusic(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    // False while paused or stopped, or after a non-looping track ended.
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float v);
    float backgroundMusicVolume() const { return musicVolume_; }

    // Ids start at 1 and increase; an id that no longer plays is ignored by the calls below.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float v);
    float effectsVolume() const { return effectsVolume_; }

    // The effects playing now (not paused), in the order they were started.
    std::vector<unsigned> playingEffects();
    // Resumes these effects (one trace line); ids that no longer play are ignored.
    void resumeEffects(const std::vector<unsigned>& ids);

    // For tests: whether effect id is known and paused.
    bool effectPaused(unsigned id) const;

private:
    enum class MusicState { Stopped, Playing, Paused };
    struct Effect {
        bool paused = false;
        bool loop = false;
    };
    void forgetEnded();

    AudioBackend& backend_;
    std::function<std::string(const std::string&)> resolve_;
    std::function<void(const std::string&)> trace_;
    MusicState music_ = MusicState::Stopped;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
    std::unordered_map<unsigned, Effect> effects_;
};

}  // namespace eng
