// The close-ups' star progress bar.
#pragma once

#include "engine/progress_bar.h"
#include "engine/sprite.h"

// The bar's group: a back that flies in from the left with the bar, its star and the star's ground.
struct Star_Bar {
    eng::Sprite* back = nullptr;
    eng::ProgressBar* bar = nullptr;
    eng::Sprite* starBg = nullptr;
    eng::Sprite* star = nullptr;
};
