// The spoken praise after a finished piece of work, shared by the levels: one of seven voice
// lines, chosen by r mod 7 of a random 32-bit r.
#pragma once

#include <cstdint>

inline constexpr const char* kPraiseLines[7] = {"beautiful.mp3", "Excellent.mp3", "owsome.mp3", "perfect.mp3",
                                                "pretty.mp3",    "Well_Done.mp3", "ohwow.mp3"};

inline const char* Praise_Line(uint32_t r) {
    return kPraiseLines[r % 7];
}
