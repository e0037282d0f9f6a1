// The decoration screen's data: the six categories of items, their buttons, and the three locks.
#pragma once

#include <array>
#include <cstdint>

#include "screens/livingroom/room_layout.h"

struct Category_Row {
    const char* itemImage;  // at the start of a visit
    Design_Point itemAt;
    const char* overlayImage;
    Design_Point overlayAt;
    int overlayZ;
    bool overlayShown;    // scaled by the factors from the start, not 0
    const char* designs;  // the format of the category's design images
    int32_t designCount;
    bool growsInPlace;  // the new design grows where the overlay stands instead of flying from the button
    Design_Point burstAt;
    int32_t lock;  // 0: none
    float buttonY;
    double slideTime;  // of the button coming in
};

// Category k at k - 1: carpet, curtain, floor, picture frame, wall, sofa.
// clang-format off
inline constexpr std::array<Category_Row, 6> kCategories{{
    // item and place, overlay and place, its z and whether it shows, designs and their count,
    // grows in place, burst place, lock, button y, slide time
    {"carpet_04.png",  {506.01f, 66.52f},  "carpet_01.png",  {972.24f, 454.88f}, 15, false, "carpet_0%d.png",  5, false, {493.03f, 58.54f},  0, 594.65f, 1.2},
    {"curtine_03.png", {972.24f, 454.88f}, "curtine_03.png", {972.24f, 454.88f}, 11, false, "curtine_0%d.png", 5, false, {971.25f, 497.81f}, 1, 489,     1.4},
    {"floor_04.png",   {508.01f, 81.50f},  "floor_01.png",   {508.01f, 81.50f},  0,  false, "floor_0%d.png",   5, true,  {488.04f, 101.47f}, 0, 384,     1.6},
    {"fream_03.png",   {515.00f, 459.88f}, "fream_03.png",   {515.00f, 459.88f}, 10, false, "fream_0%d.png",   5, false, {563.92f, 521.77f}, 2, 279,     1.8},
    {"wall_06.png",    {513.00f, 418.94f}, "wall_01.png",    {513.00f, 418.94f}, 0,  false, "wall_0%d.png",    6, true,  {268.40f, 613.62f}, 0, 174,     2.0},
    {"sofa_01.png",    {438.12f, 225.26f}, "sofa_01.png",    {438.12f, 225.26f}, 10, true,  "sofa_0%d.png",    5, false, {436.13f, 216.28f}, 3, 69,      2.0},
}};
// clang-format on

// Where the category buttons come in from, and where they stop.
inline constexpr float kButtonsOutX = -200;
inline constexpr float kButtonsInX = 62.74f;

struct Lock_Row {
    int32_t category;
    const char* key;  // in the settings store; true once a video has opened the lock
};

// Lock n at n - 1.
inline constexpr std::array<Lock_Row, 3> kLocks{{{2, "Video2Key"}, {4, "Video4Key"}, {6, "Video6Key"}}};
