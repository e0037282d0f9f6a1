// The seven spoken praise lines of the living room; one is chosen by r mod 7 of a random 32-bit r.
#pragma once

#include <cstdint>

inline constexpr const char* kRoomPraiseLines[7] = {"beautiful.mp3", "Excellent.mp3", "owsome.mp3",
                                                    "perfect.mp3",   "pretty.mp3",    "Well_Done.mp3",
                                                    "ohwow.mp3"};

inline const char* Room_Praise_Line(uint32_t r) {
    return kRoomPraiseLines[r % 7];
}
