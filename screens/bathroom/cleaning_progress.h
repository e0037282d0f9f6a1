// The close-ups' star progress bar, and the spoken praise that follows each finished piece of dirt.
#pragma once

#include <cstdint>

#include "engine/progress_bar.h"
#include "engine/sprite.h"

// The bar's group: a back that flies in from the left with the bar, its star and the star's ground.
struct Star_Bar {
    eng::Sprite* back = nullptr;
    eng::ProgressBar* bar = nullptr;
    eng::Sprite* starBg = nullptr;
    eng::Sprite* star = nullptr;
};

// The seven praise lines; one is chosen by r mod 7 of a random 32-bit r.
inline constexpr const char* kPraiseLines[7] = {"beautiful.mp3", "Excellent.mp3", "owsome.mp3", "perfect.mp3",
                                                "pretty.mp3",    "Well_Done.mp3", "ohwow.mp3"};
inline const char* Praise_Line(uint32_t r) {
    return kPraiseLines[r % 7];
}
