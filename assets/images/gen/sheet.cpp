// Contact sheets and layout composites.
#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "layout.h"
#include "looks.h"
#include "tokens.h"

namespace img {

namespace {

// A scene file becomes a list of placed objects and a list of image names without repeats, and the
// two writers each draw one PNG page from it. Both get their pictures from a PicCache, which
// renders an image when it is first asked for. writeSheet fills a grid with every image named and
// marks those the manifest lacks. writeComposite uses only the placed objects: it works out their
// matrices in file order, then paints them by z, and throws if an image is not in the manifest.
struct Scene {
    std::string title;
    std::vector<Placed> objects;
    std::vector<std::string> images;  // every image, first mention first
};

// The first word picks the kind of line; anything but "title" or "sheet" is read as a placed
// object. Faults in the words are rethrown as DataError to add the file and the line, counted from
// 1.
Scene readScene(const std::string& file) {
    Scene s;
    auto lines = readLines(file);
    // Keeps the order of first mention, so an image that is placed twice gets one cell on the
    // sheet.
    auto note = [&](const std::string& name) {
        if (std::find(s.images.begin(), s.images.end(), name) == s.images.end()) s.images.push_back(name);
    };
    for (size_t n = 0; n < lines.size(); ++n) {
        try {
            auto words = splitWords(lines[n]);
            if (words.empty()) continue;
            if (words[0] == "title") {
                for (size_t k = 1; k < words.size(); ++k) s.title += (k > 1 ? " " : "") + words[k];
            } else if (words[0] == "sheet") {
                for (size_t k = 1; k < words.size(); ++k) note(words[k]);
            } else {
                size_t i = 0;
                Placed p = readPlaced(words, i);
                note(p.image);
                s.objects.push_back(p);
            }
        } catch (const std::invalid_argument& e) {
            throw DataError(file, static_cast<int>(n) + 1, e.what());
        }
    }
    return s;
}

// Owns the rendered pictures, so the pointers it hands out are valid only while the cache lives.
class PicCache {
public:
    explicit PicCache(const Manifest& m) : m_(m) {}
    const Pic* get(const std::string& name) {
        auto it = pics_.find(name);
        if (it != pics_.end()) return it->second.get();
        const Entry* e = m_.find(name);
        // The slot is made even for a name the manifest lacks, so the null answer is remembered
        // too.
        auto& slot = pics_[name];
        if (e) slot = Looks::all().render(*e);
        return slot.get();
    }

private:
    const Manifest& m_;
    std::map<std::string, std::unique_ptr<Pic>> pics_;
};

}  // namespace

void writeSheet(const Manifest& m, const std::string& sceneFile, const std::string& out) {
    Scene s = readScene(sceneFile);
    PicCache cache(m);
    const int cols = 6, cellW = 250, cellH = 230, imgH = 190, top = 60;
    // Rounds up so that a part-filled row gets its space: 7 images give (7 + 5) / 6 = 2 rows.
    int rows = (static_cast<int>(s.images.size()) + cols - 1) / cols;
    Pic page(cols * cellW, top + rows * cellH);
    cairo_t* cr = page.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    label(cr, s.title + "  (" + std::to_string(s.images.size()) + " images)", page.w() / 2.0, 30, 28, kInk);
    for (size_t k = 0; k < s.images.size(); ++k) {
        // Column from the remainder, row from the whole division: k = 7 lands at x 250, y 60 + 230
        // = 290.
        double cx = (k % cols) * cellW, cy = top + (k / cols) * cellH;
        const std::string& name = s.images[k];
        const Pic* pic = cache.get(name);
        double bw = cellW - 16, bh = imgH - 8;
        if (!pic) {
            cairo_rectangle(cr, cx + 8, cy + 4, bw, bh);
            fillOnly(cr, Color{1, 0.3, 0.3, 1});
            label(cr, "MISSING", cx + cellW / 2.0, cy + imgH / 2.0, 24, kWhite);
        } else {
            // The 1.0 keeps small pictures at their real size; larger ones shrink to fit 234 x
            // 182. A 1024 x 768 picture is limited by its width and comes out 234 x 175.5.
            double sc = std::min({1.0, bw / pic->w(), bh / pic->h()});
            double dw = pic->w() * sc, dh = pic->h() * sc;
            double ox = cx + (cellW - dw) / 2, oy = cy + 4 + (bh - dh) / 2;
            checker(cr, ox, oy, dw, dh, 8);
            cairo_save(cr);
            cairo_translate(cr, ox, oy);
            cairo_scale(cr, sc, sc);
            cairo_set_source_surface(cr, pic->surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            // The half-pixel shift puts the one-pixel outline just outside the picture, so it
            // covers none of it.
            cairo_rectangle(cr, ox - 0.5, oy - 0.5, dw + 1, dh + 1);
            strokeOnly(cr, Color{0.6, 0.6, 0.7, 1}, 1);
        }
        std::string size = pic ? std::to_string(pic->w()) + "x" + std::to_string(pic->h()) : "";
        double fs = 13;
        double tw = labelWidth(cr, name, fs, false);
        // Scales the font down in proportion for a long name: one 488 wide gets half the size,
        // 6.5, to fit 244.
        if (tw > cellW - 6) fs *= (cellW - 6) / tw;
        label(cr, name, cx + cellW / 2.0, cy + imgH + 10, fs, kInk, kInk, 0, false);
        label(cr, size, cx + cellW / 2.0, cy + imgH + 27, 12, Color{0.4, 0.4, 0.5, 1}, kInk, 0, false);
    }
    page.writePng(out);
}

void writeComposite(const Manifest& m, const std::string& sceneFile, const std::string& out) {
    Scene s = readScene(sceneFile);
    PicCache cache(m);
    Pic page(1024, 768);
    cairo_t* cr = page.cr();
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_paint(cr);
    std::vector<size_t> order(s.objects.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Stable, so objects with equal z keep the file's order and the later one lies on top.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return s.objects[a].z < s.objects[b].z; });
    // Where each object's picture lies (image space, y down), for children placed "in" it.
    std::map<std::string, cairo_matrix_t> frames;
    std::map<std::string, double> heights;
    // Builds the matrix from picture pixels to the page. Cairo applies the step added last first:
    // the anchor moves to the origin, then the picture is flipped and scaled, turned, and moved to
    // its position. A 100 x 100 picture centred at (50, 50) thus covers x 0..100, y 668..768.
    auto frameOf = [&](const Placed& p, const Pic& pic, cairo_matrix_t& mat) {
        cairo_matrix_init_identity(&mat);
        if (!p.parent.empty()) {
            auto it = frames.find(p.parent);
            if (it == frames.end())
                throw std::runtime_error(p.image + ": parent " + p.parent + " not drawn yet");
            mat = it->second;
            // A child's position counts from its parent's bottom-left corner in the parent's own
            // pixels, so it follows the parent's scale, flip and rotation. In a parent 200 high, y
            // 30 is 170 down from the top.
            cairo_matrix_translate(&mat, p.x, heights[p.parent] - p.y);
        } else {
            cairo_matrix_translate(&mat, p.x, 768 - p.y);
        }
        cairo_matrix_rotate(&mat, p.rot * 3.14159265358979323846 / 180);
        cairo_matrix_scale(&mat, p.sx * (p.flipX ? -1 : 1), p.sy * (p.flipY ? -1 : 1));
        // The anchor is measured from the bottom but pixels from the top, hence 1 - ay: an anchor
        // of 0 moves the picture up by its full height.
        cairo_matrix_translate(&mat, -p.ax * pic.w(), -(1 - p.ay) * pic.h());
    };
    // Frames in the file's order (a child may be drawn before its parent), then drawing by z.
    std::vector<cairo_matrix_t> mats(s.objects.size());
    for (size_t k = 0; k < s.objects.size(); ++k) {
        const Placed& p = s.objects[k];
        const Pic* pic = cache.get(p.image);
        if (!pic) throw std::runtime_error(sceneFile + ": \"" + p.image + "\" is not in the manifest");
        frameOf(p, *pic, mats[k]);
        // Stored under the image name, so a parent must come earlier in the file than its
        // children, and if an image is placed twice the latest placement so far is the parent.
        frames[p.image] = mats[k];
        heights[p.image] = pic->h();
    }
    for (size_t k : order) {
        const Placed& p = s.objects[k];
        // Skipped only now, so that a hidden object has still left a frame for its children. A
        // zero scale must not reach cairo_set_matrix: a matrix without an inverse puts the context
        // in an error state and stops all later drawing.
        if (p.hidden || p.opacity <= 0 || p.sx == 0 || p.sy == 0) continue;
        cairo_save(cr);
        cairo_set_matrix(cr, &mats[k]);
        cairo_set_source_surface(cr, cache.get(p.image)->surface(), 0, 0);
        cairo_paint_with_alpha(cr, p.opacity);
        cairo_restore(cr);
    }
    page.writePng(out);
}

}  // namespace img
