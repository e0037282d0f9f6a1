// Pictures stored as only the rectangle their visible pixels need, and the list that gives each
// one's full size and where that rectangle sits in it (eng::kTrimList in the pack).
#pragma once

#include <map>
#include <string>

#include "draw.h"

namespace img {

struct Trim {
    int width = 0, height = 0;   // the picture's own size
    int x = 0, y = 0, w = 0, h = 0;  // what is kept, from the top-left; w = h = 0: nothing shows
    bool whole() const { return x == 0 && y == 0 && w == width && h == height; }
};

// The smallest rectangle holding every pixel that is not fully transparent, grown by one clear
// pixel on each side where the picture has room, so that filtering at the edges reads the same
// transparent neighbours it would in the whole picture.
Trim visibleRect(const Pic& pic);

// Writes the kept rectangle as a PNG (one transparent pixel when nothing shows).
void writeTrimmed(const Pic& pic, const Trim& t, const std::string& path);

// The list, one "NAME WIDTH HEIGHT X Y W H" line per trimmed picture, sorted by name; pictures
// kept whole are left out. Reading a missing file gives an empty list.
std::map<std::string, Trim> readTrimList(const std::string& path);
void writeTrimList(const std::map<std::string, Trim>& list, const std::string& path);

}  // namespace img
