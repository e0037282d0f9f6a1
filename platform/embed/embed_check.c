/* A plain C host: launches the game over the pack, answers the host calls from a table, and
 * taps through the loading and home screens to the level select. Exit 0 when it got there. */
#include <stdio.h>
#include <string.h>

#include "platform/embed/tidyhome.h"

/* Each class reference and text handed out by the callbacks adds to a counter, and its release
   takes one away, so both must be back at zero once the game is destroyed. The trace callback sets
   the two reached flags, which tell main's frame loop when to start tapping and when to stop. */
static int openClasses, textsOut, calls, reachedHome, reachedSelect;

/* The method id is the index of the method's name in this list, plus one. */
static const char* const methods[] = {"isIconLoaded", "isLoadinterstitialAd", "bannerHeight",
                                      "bannerAdTop",  "hideBanner",           "interstitialAd",
                                      "showIconAd",   "AppOpenMethod"};

static int find(void* user, const char* cls, const char* name, const char* sig, tidyhome_host_method* out) {
    size_t i;
    (void)user;
    (void)cls;
    (void)sig;
    for (i = 0; i < sizeof methods / sizeof methods[0]; ++i) {
        if (strcmp(methods[i], name) == 0) {
            out->class_ref = &openClasses;
            /* Adding one keeps the first id from being a null pointer: isIconLoaded gets 1 and
               bannerHeight gets 3. */
            out->method_id = (void*)(i + 1);
            ++openClasses;
            return 1;
        }
    }
    return 0;
}
static void callVoid(void* user, const tidyhome_host_method* m, const int32_t* args, size_t n) {
    (void)user;
    (void)m;
    (void)args;
    (void)n;
    ++calls;
}
static void* callText(void* user, const tidyhome_host_method* m) {
    static char yes[] = "YES", no[] = "NO", height[] = "48";
    /* Undoes the plus one of find, so id 3 reads methods[2], bannerHeight. */
    const char* name = methods[(size_t)m->method_id - 1];
    (void)user;
    ++calls;
    ++textsOut;
    if (strcmp(name, "bannerHeight") == 0) return height;
    return strcmp(name, "isLoadinterstitialAd") == 0 ? yes : no;
}
static const char* textUtf8(void* user, void* text) {
    (void)user;
    return (const char*)text;
}
/* The texts are static arrays, so there is nothing to free and only the count changes. */
static void releaseText(void* user, void* text, const char* utf8) {
    (void)user;
    (void)text;
    (void)utf8;
    --textsOut;
}
static void releaseClass(void* user, tidyhome_host_method* m) {
    (void)user;
    (void)m;
    --openClasses;
}
static void trace(void* user, double seconds, const char* event) {
    (void)user;
    (void)seconds;
    if (strcmp(event, "scene HelloWorld") == 0) reachedHome = 1;
    if (strcmp(event, "scene Level_Screen") == 0) reachedSelect = 1;
}
static void quiet(void* user, const char* tag, const char* text) {
    (void)user;
    (void)tag;
    (void)text;
}

int main(int argc, char** argv) {
    /* Filled by position, so the functions must stand in the order the struct declares them. */
    tidyhome_host_calls host = {0, find, callVoid, callText, textUtf8, releaseText, releaseClass};
    tidyhome_config config;
    tidyhome_game* game;
    int frame;
    if (argc < 2) return 2;
    tidyhome_config_init(&config);
    config.assets_dir = argv[1];
    config.use_seed = 1;
    config.seed = 1;
    config.host = &host;
    config.trace = trace;
    config.log = quiet;
    game = tidyhome_create(&config);
    if (!game) return fprintf(stderr, "no game\n"), 1;
    /* The play button stands at canvas (444.11, 160.37), frame pixels (444.11, 607.63). */
    for (frame = 1; frame <= 60 * 40 && !reachedSelect; ++frame) {
        /* At 60 steps a second this taps every half second, down on frame 120 and up on 121, say,
           so one step runs between them. The loop gives up after 2400 frames, 40 seconds of game
           time. */
        if (reachedHome && frame % 30 == 0) tidyhome_touch_down(game, 444.11f, 607.63f);
        if (reachedHome && frame % 30 == 1) tidyhome_touch_up(game, 444.11f, 607.63f);
        if (!tidyhome_step(game, 1.0 / 60.0)) break;
        tidyhome_draw(game);
    }
    /* Destroyed before the counters are checked, so that releases made on the way out still count. */
    tidyhome_destroy(game);
    tidyhome_reward_loaded(); /* after the game: dropped */
    /* With no calls at all the counters would balance without proving anything, so that fails too. */
    if (!reachedSelect || calls == 0 || openClasses != 0 || textsOut != 0) {
        fprintf(stderr, "select %d, calls %d, classes open %d, texts held %d\n", reachedSelect, calls,
                openClasses, textsOut);
        return 1;
    }
    return 0;
}
