// SDL_mixer backend: music streams, effect chunks cached by file, one channel per live effect.
#include "platform/desktop/mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets.h"

namespace platform {

namespace {

// Enough that one effect never cuts another in this game; more are added if ever needed.
constexpr int kChannels = 64;

int mixVolume(float v) {
    return std::clamp(int(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        problem_ = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(kChannels);
    channelOwner_.assign(size_t(channels_), 0);
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---- music ---------------------------------------------------------------------------------

void MixerAudio::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    if (!music_ || path != musicPath_) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(path.c_str());
        musicPath_ = path;
        if (!music_) {
            musicPath_.clear();
            throw eng::AssetError(path + ": cannot read the music (" + std::string(Mix_GetError()) + ")");
        }
    }
    Mix_PlayMusic(music_, loop ? -1 : 1);
    musicStarted_ = true;
}

void MixerAudio::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void MixerAudio::stopMusic() {
    if (open_) Mix_HaltMusic();
    musicStarted_ = false;
}

bool MixerAudio::musicFinished() {
    return open_ && musicStarted_ && !Mix_PlayingMusic();
}

void MixerAudio::setMusicVolume(float v) {
    if (open_) Mix_VolumeMusic(mixVolume(v));
}

// ---- effects -------------------------------------------------------------------------------

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) throw eng::AssetError(path + ": cannot read the sound (" + std::string(Mix_GetError()) + ")");
    chunks_.emplace(path, c);
    return c;
}

void MixerAudio::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) {
    (void)pitch;  // the mixer plays at the file's own pitch; the game only asks for 1
    if (!open_) return;
    pending_.push_back({id, chunk(path), loop, std::clamp(pan, -1.0f, 1.0f), std::max(gain, 0.0f), false});
}

bool MixerAudio::owns(unsigned id, int channel) const {
    return channel >= 0 && channel < int(channelOwner_.size()) && channelOwner_[size_t(channel)] == id;
}

int MixerAudio::channelOf(unsigned id) const {
    auto it = playing_.find(id);
    return it != playing_.end() && owns(id, it->second.channel) ? it->second.channel : -1;
}

void MixerAudio::pauseEffect(unsigned id) {
    for (Pending& p : pending_)
        if (p.id == id) p.paused = true;
    if (const int ch = channelOf(id); ch >= 0) {
        // The mixer marks a pause with the time in milliseconds, and a mark of 0 means "not
        // paused": in the first millisecond after start-up a pause would not hold.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        Mix_Pause(ch);
    }
}

void MixerAudio::resumeEffect(unsigned id) {
    for (Pending& p : pending_)
        if (p.id == id) p.paused = false;
    if (const int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}

void MixerAudio::stopEffect(unsigned id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
    if (const int ch = channelOf(id); ch >= 0) {
        Mix_HaltChannel(ch);
        channelOwner_[size_t(ch)] = 0;
    }
    playing_.erase(id);
}

bool MixerAudio::effectAlive(unsigned id) {
    // Without a device nothing ever ends, as with the silent backend.
    if (!open_) return true;
    for (const Pending& p : pending_)
        if (p.id == id) return true;
    const int ch = channelOf(id);
    // A paused channel still counts as playing.
    if (ch >= 0 && Mix_Playing(ch)) return true;
    playing_.erase(id);
    if (ch >= 0) channelOwner_[size_t(ch)] = 0;
    return false;
}

void MixerAudio::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (!open_) return;
    for (const auto& [id, p] : playing_)
        if (owns(id, p.channel)) Mix_Volume(p.channel, mixVolume(effectsVolume_ * p.gain));
}

int MixerAudio::freeChannel() {
    for (int ch = 0; ch < channels_; ++ch)
        if (!Mix_Playing(ch)) return ch;
    channels_ = Mix_AllocateChannels(channels_ * 2);
    channelOwner_.resize(size_t(channels_), 0);
    for (int ch = 0; ch < channels_; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

void MixerAudio::start(const Pending& p) {
    const int ch = freeChannel();
    if (ch < 0) return;
    // The channel may still be remembered by an effect that ended on it.
    if (const unsigned old = channelOwner_[size_t(ch)]; old != 0) playing_.erase(old);
    Mix_Volume(ch, mixVolume(effectsVolume_ * p.gain));
    const auto left = uint8_t(std::lround(255 * std::min(1.0f, 1.0f - p.pan)));
    const auto right = uint8_t(std::lround(255 * std::min(1.0f, 1.0f + p.pan)));
    Mix_SetPanning(ch, left, right);
    if (Mix_PlayChannel(ch, p.chunk, p.loop ? -1 : 0) < 0) return;
    channelOwner_[size_t(ch)] = p.id;
    playing_[p.id] = {ch, p.gain};
}

void MixerAudio::flush() {
    if (pending_.empty()) return;
    // Effects paused before they ever sounded wait here until they are resumed.
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].paused) {
            pending_[kept++] = pending_[i];
        } else {
            start(pending_[i]);
        }
    }
    pending_.resize(kept);
}

}  // namespace platform
