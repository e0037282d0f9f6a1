// Frame figures per screen, gathered while the game runs and printed when it ends.
#include "platform/frame_stats.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <unordered_set>

#include "engine/assets.h"
#include "engine/engine.h"

namespace platform {

namespace {

// The triangle's area times the share of its bounding box inside the frame: exact for the upright
// quads nearly every picture is, close for turned ones.
double coveredArea(const eng::DrawVertex& a, const eng::DrawVertex& b, const eng::DrawVertex& c,
                   eng::Size frame) {
    // Half the cross product of two edges; the absolute value makes the winding order irrelevant.
    const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    const double x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    const double y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    const double box = (x1 - x0) * (y1 - y0);
    // A triangle with no width or no height covers nothing, and would divide by zero below.
    if (box <= 0) return 0;
    // A box from x = -50 to 50 and 100 high, otherwise inside the frame, keeps 50 x 100 of its 100
    // x 100. A right triangle of area 5000 in it then counts as 2500. Wholly outside, a difference
    // turns negative and the outer max makes it 0.
    const double in = std::max(0.0, std::min<double>(x1, frame.width) - std::max(0.0, x0)) *
                      std::max(0.0, std::min<double>(y1, frame.height) - std::max(0.0, y0));
    return area * in / box;
}

// Takes the vector by value because nth_element reorders it; the caller's frame times keep their
// order.
double percentile(std::vector<float> v, double p) {
    if (v.empty()) return 0;
    // Nearest rank.
    size_t k = size_t(std::ceil(p * double(v.size())));
    // Turns the rank into an index: with 10 values, p = 0.5 gives rank 5 and index 4, p = 0.99
    // gives rank 10 and index 9. The test on k keeps p = 0 from wrapping below zero.
    k = std::min(v.size() - 1, k > 0 ? k - 1 : 0);
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
    return v[k];
}

}  // namespace

double overdraw(const eng::DrawList& list) {
    const double frameArea = double(list.frame.width) * double(list.frame.height);
    if (frameArea <= 0) return 0;
    double covered = 0;
    for (const eng::DrawBatch& b : list.batches) {
        // A batch's indices count from its own first vertex, so v is moved there before they are
        // looked up.
        const eng::DrawVertex* v = list.vertices.data() + b.firstVertex;
        const uint32_t* i = list.indices.data() + b.firstIndex;
        for (uint32_t k = 0; k + 3 <= b.indexCount; k += 3)
            covered += coveredArea(v[i[k]], v[i[k + 1]], v[i[k + 2]], list.frame);
    }
    return covered / frameArea;
}

size_t textureBytesInUse(const eng::DrawList& list, const eng::Assets& assets) {
    std::unordered_set<std::string_view> seen;
    size_t bytes = 0;
    for (const eng::DrawBatch& b : list.batches) {
        // The insert fails for a name already seen, so a picture shared by several batches counts
        // once.
        if (b.texture.kind != eng::TextureKind::Image || !seen.insert(b.texture.name).second) continue;
        const eng::ImageTrim* t = assets.findTrim(b.texture.name);
        // A kept area of 200 x 50 adds 40000 bytes; one trimmed to nothing still counts as one
        // pixel, 4 bytes.
        if (t) bytes += std::max<size_t>(1, size_t(t->kept.size.width) * size_t(t->kept.size.height)) * 4;
    }
    for (const eng::DrawTarget& t : list.targets) bytes += size_t(t.width) * size_t(t.height) * 4;
    return bytes;
}

Memory memoryNow() {
    // statm's third figure is the resident pages backed by a file or shared memory.
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0, shared = 0;
    if (!(statm >> pages >> resident >> shared)) return {};
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // The min keeps the unsigned subtraction from wrapping. With 1000 resident and 400 shared
    // pages of 4096 bytes, own is 600 pages, 2457600 bytes.
    return {resident * page, (resident - std::min(resident, shared)) * page};
}

void FrameStats::frame(std::string_view screen, double seconds, const eng::DrawList& list,
                       size_t textureBytes) {
    // Tries the previous frame's screen first, so the linear search runs only on a change. The
    // size test must come first, since screens_ is empty at the first frame. A search that reaches
    // the end means a new screen, and current_ is then already its index.
    if (current_ >= screens_.size() || screens_[current_].name != screen) {
        current_ = 0;
        while (current_ < screens_.size() && screens_[current_].name != screen) ++current_;
        if (current_ == screens_.size()) {
            screens_.emplace_back();
            screens_.back().name = screen;
        }
    }
    Screen& s = screens_[current_];
    const float ms = float(seconds * 1000.0);
    // The first frame is kept apart but also goes into ms, so it counts in the percentiles and the
    // maximum too.
    if (s.ms.empty()) s.firstMs = ms;
    s.ms.push_back(ms);
    s.drawCalls += list.batches.size();
    // The caller has already measured seconds, so the cost of this sum and of reading the memory
    // is not in this frame's time.
    s.overdraw += overdraw(list);
    s.textureBytes = std::max(s.textureBytes, textureBytes);
    const Memory m = memoryNow();
    s.memory.resident = std::max(s.memory.resident, m.resident);
    s.memory.own = std::max(s.memory.own, m.own);
}

void FrameStats::print(std::ostream& out, eng::Size frame) const {
    char line[256];
    std::snprintf(line, sizeof line, "stats at %dx%d (ms of work per frame; overdraw in frame areas)\n",
                  int(frame.width), int(frame.height));
    out << line;
    std::snprintf(line, sizeof line, "%-24s %7s %7s %7s %7s %7s %6s %8s %8s %7s %7s\n", "screen", "frames",
                  "p50", "p99", "max", "first", "calls", "overdraw", "tex MB", "rss MB", "own MB");
    out << line;
    Memory peak;
    for (const Screen& s : screens_) {
        // frame() adds a time to each screen it creates, so ms is not empty here: n is at least 1
        // and max_element has a value to point at.
        const double n = double(s.ms.size());
        std::snprintf(line, sizeof line, "%-24s %7zu %7.3f %7.3f %7.3f %7.3f %6.1f %8.2f %8.1f %7.1f %7.1f\n",
                      s.name.c_str(), s.ms.size(), percentile(s.ms, 0.5), percentile(s.ms, 0.99),
                      double(*std::max_element(s.ms.begin(), s.ms.end())), s.firstMs, double(s.drawCalls) / n,
                      s.overdraw / n, double(s.textureBytes) / 1048576.0,
                      double(s.memory.resident) / 1048576.0, double(s.memory.own) / 1048576.0);
        out << line;
        // The two peaks are taken separately and may come from different frames, so their
        // difference need not be the shared memory of any one moment.
        peak.resident = std::max(peak.resident, s.memory.resident);
        peak.own = std::max(peak.own, s.memory.own);
    }
    std::snprintf(line, sizeof line, "peak memory %.1f MB resident, %.1f MB own\n",
                  double(peak.resident) / 1048576.0, double(peak.own) / 1048576.0);
    out << line;
}

std::string screenName(eng::Engine& engine) {
    eng::Scene* s = engine.runningScene();
    return s ? eng::sceneName(*s) : "-";
}

}  // namespace platform
