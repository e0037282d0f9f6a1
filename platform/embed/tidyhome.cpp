// The C functions of tidyhome.h over the embedded game.
#include "platform/embed/tidyhome.h"

#include <cstdio>
#include <memory>
#include <string>

#include "bridge/pennant_callbacks.h"
#include "platform/embed/embedded_game.h"
#include "platform/embed/table_host_calls.h"

// Members are destroyed in reverse order, so the game goes first, while the host table its config
// points at still exists. Swapping the two would leave the game with a dangling pointer during its
// teardown.
struct tidyhome_game {
    std::unique_ptr<platform::TableHostCalls> host;
    std::unique_ptr<platform::EmbeddedGame> game;
};

namespace {

// Needs only the config, so it can report a failure when there is no game.
void logLine(const tidyhome_config& c, const std::string& tag, const std::string& text) {
    if (c.log) {
        c.log(c.user, tag.c_str(), text.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
    }
}

}  // namespace

extern "C" {

void tidyhome_config_init(tidyhome_config* config) {
    if (!config) return;
    *config = tidyhome_config{};
    config->frame_width = 1024;
    config->frame_height = 768;
    config->assets_dir = "assets";
}

tidyhome_game* tidyhome_create(const tidyhome_config* config) {
    tidyhome_config c;
    tidyhome_config_init(&c);
    // A given config replaces the defaults whole, zeros included: a frame_width of 0 stays 0 and
    // does not become 1024.
    if (config) c = *config;
    auto g = std::make_unique<tidyhome_game>();
    platform::EmbedConfig e;
    e.frame = {static_cast<float>(c.frame_width), static_cast<float>(c.frame_height)};
    if (c.assets_dir) e.assetsDir = c.assets_dir;
    if (c.settings_path) e.settingsPath = c.settings_path;
    // The separate flag lets a host ask for seed 0 explicitly; without it the seed field is
    // ignored.
    if (c.use_seed) e.seed = c.seed;
    if (c.host) {
        g->host = std::make_unique<platform::TableHostCalls>(*c.host);
        // The config gets a plain pointer; the handle keeps ownership, and the heap object stays
        // put when g is released below.
        e.host = g->host.get();
    }
    // The function and user pointers are captured by value, because the caller's config may be
    // gone by the time a line is logged.
    if (c.log)
        e.log = [log = c.log, user = c.user](const std::string& tag, const std::string& text) {
            log(user, tag.c_str(), text.c_str());
        };
    if (c.trace)
        e.trace = [trace = c.trace, user = c.user](double seconds, std::string_view event) {
            // A string_view need not end in a zero byte, so the event is copied before it goes out
            // as a C string.
            const std::string line(event);
            trace(user, seconds, line.c_str());
        };
    std::string error;
    g->game = platform::EmbeddedGame::create(std::move(e), error);
    if (!g->game) {
        logLine(c, "tidyhome", "cannot create the game: " + error);
        // g still owns the host table here, so returning frees it.
        return nullptr;
    }
    // From here the caller owns the handle and gives it back through tidyhome_destroy.
    return g.release();
}

void tidyhome_destroy(tidyhome_game* game) {
    delete game;
}

int tidyhome_step(tidyhome_game* game, double seconds) {
    return game && game->game->step(seconds) ? 1 : 0;
}

void tidyhome_draw(tidyhome_game* game) {
    if (game) game->game->draw();
}

void tidyhome_resize(tidyhome_game* game, int frame_width, int frame_height) {
    if (game) game->game->resize({static_cast<float>(frame_width), static_cast<float>(frame_height)});
}

void tidyhome_pause(tidyhome_game* game) {
    if (game) game->game->pause();
}

void tidyhome_resume(tidyhome_game* game) {
    if (game) game->game->resume();
}

double tidyhome_time(const tidyhome_game* game) {
    return game ? game->game->time() : 0.0;
}

void tidyhome_dump(tidyhome_game* game) {
    if (game) game->game->dump();
}

// A null handle counts as ended, matching the 0 that tidyhome_step returns for it, so a host loop
// that tests either one stops.
int tidyhome_has_ended(const tidyhome_game* game) {
    return !game || game->game->ended() ? 1 : 0;
}

void tidyhome_touch_down(tidyhome_game* game, float x, float y) {
    if (game) game->game->touchDown({x, y});
}

void tidyhome_touch_move(tidyhome_game* game, float x, float y) {
    if (game) game->game->touchMove({x, y});
}

void tidyhome_touch_up(tidyhome_game* game, float x, float y) {
    if (game) game->game->touchUp({x, y});
}

void tidyhome_touch_cancel(tidyhome_game* game, float x, float y) {
    if (game) game->game->touchCancel({x, y});
}

void tidyhome_back(tidyhome_game* game) {
    if (game) game->game->back();
}

// The same hand-over as the JNI natives, which take no arguments they use.
void tidyhome_reward_loaded(void) {
    Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardADLoaded(nullptr, nullptr);
}

void tidyhome_reward_failed(void) {
    Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardAdFailedToLoad(nullptr, nullptr);
}

void tidyhome_reward_earned(void) {
    Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnUserEarnedReward(nullptr, nullptr);
}

}  // extern "C"
