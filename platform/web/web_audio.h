// The engine's sound through Web Audio, in library_tidyhome.js: music that loops without a seam,
// effects by id. Nothing sounds before the page's first touch; what was asked for then starts at it.
#pragma once

#include "engine/audio.h"
#include "platform/web/web_js.h"

namespace web {

class WebAudio : public eng::AudioBackend {
public:
    void playMusic(const std::string& path, bool loop) override {
        tidyhome_js_music_play(path.c_str(), loop);
    }
    void pauseMusic() override { tidyhome_js_music_pause(); }
    void resumeMusic() override { tidyhome_js_music_resume(); }
    void stopMusic() override { tidyhome_js_music_stop(); }
    bool musicFinished() override { return tidyhome_js_music_finished() != 0; }
    void setMusicVolume(float v) override { tidyhome_js_music_volume(v); }
    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override {
        tidyhome_js_effect_play(id, path.c_str(), loop, pitch, pan, gain);
    }
    void pauseEffect(unsigned id) override { tidyhome_js_effect_pause(id); }
    void resumeEffect(unsigned id) override { tidyhome_js_effect_resume(id); }
    void stopEffect(unsigned id) override { tidyhome_js_effect_stop(id); }
    bool effectAlive(unsigned id) override { return tidyhome_js_effect_alive(id) != 0; }
    void setEffectsVolume(float v) override { tidyhome_js_effects_volume(v); }
};

}  // namespace web
