/* The game as a library a host program drives: a plain C interface for a mobile host (through
 * the JNI natives built over it), a browser host or any other. The host owns the loop: it steps
 * the game once a frame with that frame's time, forwards touches and the back key as they come,
 * and draws into its own current GL context. Nothing here blocks or starts a thread.
 *
 * Every function but the rewarded-video events must be called on one thread, the game's main
 * thread (the one that created the game). One game exists at a time. */
#ifndef TIDYHOME_EMBED_TIDYHOME_H
#define TIDYHOME_EMBED_TIDYHOME_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define TIDYHOME_API __attribute__((visibility("default")))
#else
#define TIDYHOME_API
#endif

typedef struct tidyhome_game tidyhome_game;

/* --- host calls ---------------------------------------------------------------------------- */

/* A static method of the host, found by class, name and signature. Both handles are the host's
 * (JNI: a local class reference and a method id). */
typedef struct tidyhome_host_method {
    void* class_ref;
    void* method_id;
} tidyhome_host_method;

/* How the game reaches the host's advertising and rating services: the shape of the mobile host's
 * bridge (look a static method up, call it, copy a returned text, release the class). Class
 * names use slashes ("com/sdk/pennant/Pennant"), signatures are Java's ("()Ljava/lang/String;",
 * "(IIII)V"). Each call must return at once; the game calls them from inside tidyhome_step. */
typedef struct tidyhome_host_calls {
    void* user; /* handed to every function below */
    /* 1 and *out filled when the method exists; 0 when the class or the method does not. */
    int (*find_static_method)(void* user, const char* class_name, const char* name, const char* signature,
                              tidyhome_host_method* out);
    /* Every argument is a Java int; the signature says how many (0 to 4). */
    void (*call_static_void)(void* user, const tidyhome_host_method* method, const int32_t* args,
                             size_t count);
    /* A text the host returned, still the host's until release_text; NULL for none. */
    void* (*call_static_text)(void* user, const tidyhome_host_method* method);
    /* The text as UTF-8, valid until release_text. */
    const char* (*text_utf8)(void* user, void* text);
    void (*release_text)(void* user, void* text, const char* utf8);
    void (*release_class)(void* user, tidyhome_host_method* method);
} tidyhome_host_calls;

/* --- creating the game --------------------------------------------------------------------- */

typedef struct tidyhome_config {
    int frame_width; /* the drawable frame in pixels; default 1024 x 768 */
    int frame_height;
    const char* assets_dir;    /* the asset pack's folder (UTF-8); default "assets" */
    const char* settings_path; /* the settings file (UTF-8); NULL or "": kept in memory only */
    int use_seed;              /* 0 (default): random numbers from the system */
    uint32_t seed;
    /* NULL (default): no host; every host call then fails as a missing method does. The table
     * is copied; what user points at must outlive the game. */
    const tidyhome_host_calls* host;
    void* user; /* handed to log and trace */
    /* The system log, one line a call; NULL (default): standard error. */
    void (*log)(void* user, const char* tag, const char* text);
    /* What the game did, one event a call (the trace format of the headless runtime, without
     * its time stamp); NULL (default): no trace. seconds is the game's clock. */
    void (*trace)(void* user, double seconds, const char* event);
} tidyhome_config;

/* The defaults above. */
TIDYHOME_API void tidyhome_config_init(tidyhome_config* config);

/* Creates the engine and the game and launches it (the studio loading screen runs from the first
 * step). NULL when a game already exists, when the frame size is not positive, or when the
 * launch fails; the reason goes to the log. */
TIDYHOME_API tidyhome_game* tidyhome_create(const tidyhome_config* config);

/* The game and its engine go; NULL does nothing. Rewarded-video events raised from now on do
 * nothing. */
TIDYHOME_API void tidyhome_destroy(tidyhome_game* game);

/* --- the frame loop ------------------------------------------------------------------------ */

/* One frame of `seconds` (the host's frame time; 1/60 on a steady display): events handed over
 * since the last step are delivered, actions and timers advance. 1 while the game runs, 0 once
 * it has ended itself (the back key on the loading or home screen: the host then closes). */
TIDYHOME_API int tidyhome_step(tidyhome_game* game, double seconds);

/* Draws the current frame into the host's current GL context (OpenGL ES 2 or WebGL 1, the
 * default framebuffer) through the library's GLES2 renderer, made at the first draw; keep that
 * context for the game's life and destroy the game with it current. A library built without
 * GLES2 draws nothing. */
TIDYHOME_API void tidyhome_draw(tidyhome_game* game);

/* The frame changed size (a rotation, a resized browser canvas); in pixels. */
TIDYHOME_API void tidyhome_resize(tidyhome_game* game, int frame_width, int frame_height);

/* The app went to the background (nothing runs until resumed) and came back. */
TIDYHOME_API void tidyhome_pause(tidyhome_game* game);
TIDYHOME_API void tidyhome_resume(tidyhome_game* game);

/* Seconds on the game's clock: every step's time added up. */
TIDYHOME_API double tidyhome_time(const tidyhome_game* game);
/* Every node of the running scene into the trace, as a script's dump writes them. */
TIDYHOME_API void tidyhome_dump(tidyhome_game* game);
/* 1 once the game has ended itself. */
TIDYHOME_API int tidyhome_has_ended(const tidyhome_game* game);

/* --- input, delivered at the next step ----------------------------------------------------- */

/* One finger, in frame pixels, origin top-left, y down. */
TIDYHOME_API void tidyhome_touch_down(tidyhome_game* game, float x, float y);
TIDYHOME_API void tidyhome_touch_move(tidyhome_game* game, float x, float y);
TIDYHOME_API void tidyhome_touch_up(tidyhome_game* game, float x, float y);
TIDYHOME_API void tidyhome_touch_cancel(tidyhome_game* game, float x, float y);
/* The back key (Android's back button, Escape in a browser). */
TIDYHOME_API void tidyhome_back(tidyhome_game* game);

/* --- rewarded-video events ----------------------------------------------------------------- */

/* The host's rewarded video loaded, failed to load, or its reward was earned. Callable from any
 * thread, at any time: the event runs on the main thread at the next step, and is dropped when
 * no game exists. The JNI natives of com.sdk.pennant.PennantRewardedAdmob do the same. */
TIDYHOME_API void tidyhome_reward_loaded(void);
TIDYHOME_API void tidyhome_reward_failed(void);
TIDYHOME_API void tidyhome_reward_earned(void);

#ifdef __cplusplus
}
#endif

#endif
