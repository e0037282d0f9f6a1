// Finds a picture's visible rectangle, writes it alone, and keeps the list of rectangles.
#include "trim.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace img {

// A picture is scanned for its visible rectangle, that part is written as a PNG, and the
// rectangles are kept in a text list from which the full size and offset can be read back. The
// Trim returned by visibleRect is what writeTrimmed cuts by and what writeTrimList stores.
Trim visibleRect(const Pic& pic) {
    cairo_surface_t* s = pic.surface();
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Starts inside out, so the first visible pixel sets all four sides; x1 still at -1 means none
    // was found.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            // Alpha is the top byte of an ARGB32 pixel, so even the faintest visible one counts.
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    Trim t;
    t.width = w;
    t.height = h;
    if (x1 < 0) return t;
    t.x = std::max(0, x0 - 1);
    t.y = std::max(0, y0 - 1);
    // x1 is the last visible column, so + 2 gives the end after one clear column. Visible columns
    // 10..14 of 40 give x = 9 and w = 16 - 9 = 7.
    t.w = std::min(w, x1 + 2) - t.x;
    t.h = std::min(h, y1 + 2) - t.y;
    return t;
}

void writeTrimmed(const Pic& pic, const Trim& t, const std::string& path) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, t.w), std::max(1, t.h));
    cairo_t* cr = cairo_create(out);
    if (t.w > 0 && t.h > 0) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, pic.surface(), -t.x, -t.y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(out);
    // The status is kept so that the surface is freed before the throw.
    const cairo_status_t status = cairo_surface_write_to_png(out, path.c_str());
    cairo_surface_destroy(out);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

std::map<std::string, Trim> readTrimList(const std::string& path) {
    std::map<std::string, Trim> list;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        Trim t;
        // A line with a missing or unreadable field is passed over; a repeated name keeps its last
        // line.
        if (words >> name >> t.width >> t.height >> t.x >> t.y >> t.w >> t.h) list[name] = t;
    }
    return list;
}

void writeTrimList(const std::map<std::string, Trim>& list, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& [name, t] : list)
        if (!t.whole())
            out << name << ' ' << t.width << ' ' << t.height << ' ' << t.x << ' ' << t.y << ' ' << t.w << ' '
                << t.h << '\n';
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace img
