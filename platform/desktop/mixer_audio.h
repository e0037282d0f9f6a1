// Sound through SDL_mixer: the engine's music and its numbered effects on mixer channels.
#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"

namespace platform {

class MixerAudio : public eng::AudioBackend {
public:
    // Opens the audio device. Without one every call is silent and `open()` is false; the
    // reason is in `problem()`.
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool open() const { return open_; }
    const std::string& problem() const { return problem_; }

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool musicFinished() override;
    void setMusicVolume(float v) override;
    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    bool effectAlive(unsigned id) override;
    void setEffectsVolume(float v) override;

    // Starts the effects asked for since the last call, once per frame: an effect that was paused
    // in the same frame it was started (the game's tool sounds) makes no sound at all.
    void flush();

    // The mixer channel an effect plays on, or -1 (tests).
    int channelOf(unsigned id) const;
    int channels() const { return channels_; }

private:
    struct Pending {
        unsigned id;
        Mix_Chunk* chunk;
        bool loop;
        float pan, gain;
        bool paused;
    };
    struct Playing {
        int channel;
        float gain;
    };
    Mix_Chunk* chunk(const std::string& path);
    void start(const Pending& p);
    int freeChannel();
    bool owns(unsigned id, int channel) const;

    bool open_ = false;
    std::string problem_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicStarted_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<Pending> pending_;
    std::unordered_map<unsigned, Playing> playing_;
    std::vector<unsigned> channelOwner_;  // effect id per channel, 0 when none
    int channels_ = 0;
    float effectsVolume_ = 1;
};

}  // namespace platform
