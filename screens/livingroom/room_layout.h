// How the living room's tables give their objects: design points (app/design.h), and groups of
// sprites numbered from 1.
#pragma once

#include <array>
#include <cstddef>

#include "app/design.h"
#include "engine/geometry.h"
#include "engine/sprite.h"

// Where every numbered object is parked before it is given its place.
inline constexpr Design_Point kOffCanvas{2000, 2000};

// A group of sprites numbered 1..N, as the tables number them.
template <size_t N>
struct Numbered {
    std::array<eng::Sprite*, N> items{};

    eng::Sprite*& operator[](int n) { return items[static_cast<size_t>(n - 1)]; }
    eng::Sprite* operator[](int n) const { return items[static_cast<size_t>(n - 1)]; }
    static constexpr int size() { return static_cast<int>(N); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};
