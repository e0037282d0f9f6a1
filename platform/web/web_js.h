// The functions of library_tidyhome.js the runtime calls: sound, storage, the host object, the
// trace and messages on the page.
#pragma once

#include <cstdint>

extern "C" {
void tidyhome_js_trace(const char* line);
void tidyhome_js_fail(const char* message);
void tidyhome_js_store(const char* value);

void tidyhome_js_music_play(const char* path, int loop);
void tidyhome_js_music_pause();
void tidyhome_js_music_resume();
void tidyhome_js_music_stop();
int tidyhome_js_music_finished();
void tidyhome_js_music_volume(float v);
void tidyhome_js_effect_play(unsigned id, const char* path, int loop, float pitch, float pan, float gain);
void tidyhome_js_effect_pause(unsigned id);
void tidyhome_js_effect_resume(unsigned id);
void tidyhome_js_effect_stop(unsigned id);
int tidyhome_js_effect_alive(unsigned id);
void tidyhome_js_effects_volume(float v);

int tidyhome_js_host_has(const char* name);
void tidyhome_js_host_void(const char* name, const char* signature, const int32_t* args, int count);
// A text the caller frees, or null when the host answered nothing.
char* tidyhome_js_host_text(const char* name, const char* signature);
}
