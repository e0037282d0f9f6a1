// Per-screen frame figures for --stats: frame times, draw calls, overdraw, textures and memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"

namespace eng {
class Assets;
class Engine;
}

namespace platform {

// Pixels the list's triangles cover inside the frame, offscreen pictures included, over the frame
// area: how many times each pixel is blended on average.
double overdraw(const eng::DrawList& list);

// Bytes of the distinct pictures a list draws from, as stored (four bytes a pixel), and of its
// offscreen pictures; labels and particle images are not counted.
size_t textureBytesInUse(const eng::DrawList& list, const eng::Assets& assets);

// The process's resident memory now, in bytes (0 where it cannot be read).
size_t residentBytes();

class FrameStats {
public:
    // One frame of the named screen: the seconds its work took, the list it drew, the texture
    // memory held after it.
    void frame(std::string_view screen, double seconds, const eng::DrawList& list, size_t textureBytes);
    // One line per screen in the order they first ran, then the peak memory of the run.
    void print(std::ostream& out, eng::Size frame) const;

private:
    struct Screen {
        std::string name;
        std::vector<float> ms;
        double firstMs = 0;
        uint64_t drawCalls = 0;
        double overdraw = 0;
        size_t textureBytes = 0;  // the most held
        size_t resident = 0;      // the most seen
    };
    std::vector<Screen> screens_;
    size_t current_ = 0;
};

// The running scene's name as the trace gives it ("-" with none).
std::string screenName(eng::Engine& engine);

}  // namespace platform
