// The monkey: a seeded stream of random touches, keys, app and host events played on one screen,
// then a check that the screen still answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace monkey {

// The screens, by the class name of their layer, each with the path that opens it.
const std::vector<std::string>& screens();

struct Outcome {
    std::vector<std::string> failures;  // empty: the run held
    uint64_t traceHash = 0;             // of every trace text, for the same-seed check
    size_t traceLines = 0;
    int events = 0;
    uint64_t frames = 0;
    size_t mostNodes = 0;  // the largest scene seen
    int restarts = 0;      // games ended by a back key on the loading or home screen
};

// Opens `screen`, plays `events` random events drawn from `seed` on it (and on wherever they
// lead), then checks that the game still answers. Needs the generated pack.
Outcome run(const std::string& screen, uint32_t seed, int events);

}  // namespace monkey
