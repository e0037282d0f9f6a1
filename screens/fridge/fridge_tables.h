// The fridge level's fixed data: where things stand and go, per spoilt item, bee and fresh item.
// All points are design points.
#pragma once

#include "engine/geometry.h"

namespace fridge {

using eng::Vec2;

// Dirt spot i and spray stain i share point i.
inline constexpr Vec2 kDirtPoints[18] = {
    {708.68f, 515.78f}, {802.52f, 506.80f}, {876.40f, 484.83f}, {598.86f, 445.90f}, {714.67f, 409.96f},
    {899.36f, 390.99f}, {672.74f, 346.06f}, {619.82f, 346.06f}, {893.37f, 344.07f}, {619.82f, 290.15f},
    {726.65f, 283.17f}, {610.84f, 221.27f}, {710.67f, 234.25f}, {846.45f, 267.19f}, {619.82f, 101.47f},
    {703.69f, 131.42f}, {899.36f, 122.43f}, {842.46f, 164.36f},
};

// Arrow i marks stain i.
inline constexpr Vec2 kArrowPoints[18] = {
    {742.62f, 547.73f}, {840.46f, 557.71f}, {921.33f, 507.80f}, {625.81f, 503.80f}, {749.61f, 439.91f},
    {932.31f, 415.95f}, {726.65f, 396.98f}, {655.76f, 395.98f}, {951.28f, 395.98f}, {649.77f, 313.12f},
    {750.61f, 308.13f}, {634.80f, 245.23f}, {752.61f, 278.17f}, {938.30f, 304.13f}, {651.77f, 158.37f},
    {744.62f, 172.35f}, {935.30f, 156.37f}, {883.39f, 204.30f},
};

// A bee's place; an anchor beyond 1 makes a turning bee circle about its point.
struct Bee {
    Vec2 point;
    Vec2 anchor;
    float rotation;
    Vec2 leaveTo;  // where it flies when the spoilt food has gone
    double leaveAfter;
};
inline constexpr Bee kBees[5] = {
    {{669.74f, 423.93f}, {2.5f, 0.5f}, 0, {1100, 362.04f}, 2},
    {{788.55f, 220.27f}, {2.5f, 0.5f}, 0, {1200, 308.13f}, 2},
    {{850.46f, 206.29f}, {2, 0.5f}, 0, {1300, 350.06f}, 0.5},
    {{910.35f, 304.13f}, {2, 0.5f}, 0, {1200, 180.34f}, 2},
    {{899.36f, 82.50f}, {0.5f, 0.5f}, 30, {1100, 230.25f}, 1},
};
inline constexpr Bee kDifferentBees[3] = {
    {{846.45f, 209.29f}, {3.5f, 0.5f}, 0, {1500, 260.20f}, 2},
    {{626.81f, 198.31f}, {0.5f, 0.5f}, 40, {1200, 179.34f}, 1},
    {{642.79f, 315.11f}, {2, 0.5f}, 0, {1400, 320.11f}, 2},
};

enum class Bin { Brown, Green };

// Each spoilt item waits at its home point (it is built at x 1500 on the same height) and always
// goes into the same bin, whatever part of the drop zone it touches.
struct Spoilt_Item {
    Vec2 home;
    Bin bin;
    Vec2 landing;
    float jumpHeight;
    float turn;         // degrees, during the first half of the jump
    const char* voice;  // or none
    float binHop;
};
inline constexpr float kSpoiltBuiltAtX = 1500;
inline constexpr Spoilt_Item kSpoiltItems[10] = {
    {{658.76f, 458.88f}, Bin::Brown, {432, 286.16f}, 100, -380, nullptr, 6},
    {{765.58f, 426.93f}, Bin::Green, {237.44f, 310}, 120, 400, "off_you_go_01.mp3", 10},
    {{875.40f, 439.91f}, Bin::Green, {245.44f, 310}, 120, 400, nullptr, 10},
    {{668.74f, 316.11f}, Bin::Green, {270, 310}, 120, -380, "into_the_garbage_02.mp3", 10},
    {{772.57f, 299.14f}, Bin::Brown, {432, 286.16f}, 150, -380, nullptr, 6},
    {{866.42f, 313.12f}, Bin::Green, {255, 310}, 120, 400, nullptr, 10},
    {{693.70f, 204.30f}, Bin::Green, {257, 325}, 200, 360, nullptr, 10},
    {{833.47f, 212.28f}, Bin::Green, {257, 325}, 200, 360, "off_you_go.mp3", 10},
    {{719.66f, 106.46f}, Bin::Green, {257, 325}, 200, 360, "into_the_garbage_02.mp3", 10},
    {{805.52f, 107.46f}, Bin::Brown, {430, 305}, 200, 360, nullptr, 10},
};
// The snake tail rides along with the ninth item.
inline constexpr int kSnakeItem = 9;

// Where the clear-out sends the items: those of the green bin leave with the brown bin's back,
// those of the brown bin with the green bin's front.
inline constexpr Vec2 kGreenItemsAway{-200, 263.20f};
inline constexpr Vec2 kBrownItemsAway{-380, 268.19f};

// The tools' rest point, and where they wait off the canvas.
inline constexpr Vec2 kToolRest{394.20f, 270.19f};
inline constexpr Vec2 kToolAway{-300, 270.19f};
// Where the fresh food arrives in the bag, and where the bag waits.
inline constexpr Vec2 kBagPoint{330.30f, 260.20f};
inline constexpr Vec2 kBagAway{-300, 260.20f};

// Silhouette i's place, set when the wiping is finished; item i lands there.
inline constexpr Vec2 kSilhouettePlaces[10] = {
    {655.74f, 431.92f}, {773.57f, 429.92f}, {881.39f, 428.93f}, {669.74f, 334.08f}, {762.59f, 317.11f},
    {865.42f, 329.09f}, {658.76f, 215.28f}, {770.58f, 210},     {874.40f, 220.27f}, {756.60f, 92.48f},
};
// Item i and silhouette i are built at (2000, y); silhouette 8 then moves up to its place.
inline constexpr float kFreshBuiltAtX = 2000;
inline constexpr float kFreshBuiltY[10] = {431.92f, 429.92f, 428.93f, 334.08f, 317.11f,
                                           329.09f, 215.28f, 200.30f, 220.27f, 92.48f};

// The fresh items in the order they are put away. The pop-out point belongs to the item that
// comes next.
struct Fresh_Step {
    int item;  // 1..10
    int heldZ;
    const char* voice;  // or none
    Vec2 nextPopOut;
    Vec2 returnPoint;
};
inline constexpr Fresh_Step kFreshOrder[10] = {
    {6, 3, nullptr, {339.29f, 407.96f}, {339.29f, 407.96f}},
    {9, 4, "nice_01.mp3", {339.29f, 390}, {339.29f, 407.96f}},
    {1, 5, nullptr, {339.29f, 407}, {339.29f, 390}},
    {7, 6, "well_done_02.mp3", {339.29f, 390}, {339.29f, 407}},
    {10, 7, nullptr, {339.29f, 400}, {339.29f, 390}},
    {3, 8, nullptr, {339.29f, 400}, {339.29f, 400}},
    {4, 9, nullptr, {339.29f, 400}, {339.29f, 400}},
    {8, 10, "great.mp3", {339.29f, 400}, {339.29f, 400}},
    {2, 11, nullptr, {339.29f, 390}, {339.29f, 400}},
    {5, 12, "great.mp3", {}, {339.29f, 400}},
};
// The first item pops out of the bag when the wiping is finished.
inline constexpr Vec2 kFirstPopOut{339.29f, 407.96f};

}  // namespace fridge
