// The table of drawing routines and the placeholder look.
#include "looks.h"

#include <stdexcept>

#include "tokens.h"

namespace img {

const Looks& Looks::all() {
    static const Looks looks = [] {
        Looks l;
        addCommonLooks(l);
        addFrontLooks(l);
        addBathroomLooks(l);
        addFridgeLooks(l);
        addLivingroomLooks(l);
        return l;
    }();
    return looks;
}

std::unique_ptr<Pic> Looks::render(const Entry& entry) const {
    auto it = table_.find(entry.look);
    if (it == table_.end()) throw DataError(entry.file, entry.line, "unknown look '" + entry.look + "'");
    auto pic = std::make_unique<Pic>(entry.w, entry.h);
    try {
        it->second(*pic, entry);
    } catch (const std::invalid_argument& e) {
        throw DataError(entry.file, entry.line, entry.name + ": " + e.what());
    }
    if (cairo_status(pic->cr()) != CAIRO_STATUS_SUCCESS)
        throw DataError(entry.file, entry.line,
                        entry.name + ": cairo: " + cairo_status_to_string(cairo_status(pic->cr())));
    return pic;
}

namespace {

// A rounded card in a colour of the name, with the name on it: a picture for the reader's tests
// and for a name listed before its drawing exists.
void placeholder(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    Color c = e.params.has("color")
                  ? hex(e.params.text("color"))
                  : Color{rng.range(0.45, 0.95), rng.range(0.45, 0.95), rng.range(0.45, 0.95), 1};
    bool full = e.w >= 1000 && e.h >= 700;
    double lw = std::max(2.0, std::min(e.w, e.h) * 0.04);
    if (full) {
        roundRect(cr, 40, 40, e.w - 80, e.h - 80, 30);
        fillInk(cr, alpha(c, 0.35), 6);
    } else {
        roundRect(cr, lw / 2, lw / 2, e.w - lw, e.h - lw, std::min(e.w, e.h) * 0.2);
        fillInk(cr, c, lw);
    }
    std::string text = e.name.substr(0, e.name.size() - 4);
    double size = std::min(e.h * 0.3, 40.0);
    double width = labelWidth(cr, text, size);
    if (width > e.w * 0.9) size *= e.w * 0.9 / width;
    label(cr, text, e.w / 2.0, e.h / 2.0, std::max(size, 4.0), kInk);
}

}  // namespace

void addCommonLooks(Looks& looks) {
    looks.add("placeholder", placeholder);
}

}  // namespace img
