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
}  // namespace eng

namespace platform {

// Pixels the list's triangles cover inside the frame, offscreen pictures included, over the frame
// area: how many times each pixel is blended on average.
double overdraw(const eng::DrawList& list);

// Bytes of the distinct pictures a list draws from, as stored (four bytes a pixel), and of its
// offscreen pictures; labels and particle images are not counted.
size_t textureBytesInUse(const eng::DrawList& list, const eng::Assets& assets);

// The process's memory now, in bytes (zeros where it cannot be read): all it holds in RAM, and of
// that its own, i.e. not mapped from files or shared: the GL driver's code, resident in every GL
// program (about 55 MB under llvmpipe), is left out of it.
struct Memory {
    size_t resident = 0;
    size_t own = 0;
};
Memory memoryNow();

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
        Memory memory;            // the most seen of each
    };
    std::vector<Screen> screens_;
    size_t current_ = 0;
};

// The running scene's name as the trace gives it ("-" with none).
std::string screenName(eng::Engine& engine);

}  // namespace platform
