// Drawing primitives for the flat children's-book look.
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace img {

// Draws cartoon shapes, faces and text through cairo, which holds the current path, source colour
// and line width shared by the functions here. Shape builders such as ellipse, blob and star only
// append an outline to that path; a paint function such as fillInk or fillOnly must follow, and it
// leaves the path empty for the next shape. Composite drawings such as face and dirt run this
// build-then-paint cycle repeatedly, so they expect an empty path on entry. Irregular shapes draw
// their numbers from an Rng passed by reference, so the order of draws is part of the picture:
// adding or moving one changes everything drawn after it. Pic owns the surface and context, and
// writes the result to disk.
const Color kInk{0.23, 0.17, 0.29, 1};
const Color kWhite{1, 1, 1, 1};

namespace {

constexpr double kPi = 3.14159265358979323846;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void setColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

}  // namespace

// Accepts a hash sign plus six or eight hex digits of either case and throws on anything else.
// With six digits the loop never reaches v[3], so alpha keeps its preset 1. A pair "80" gives (8 *
// 16 + 0) / 255, about 0.502.
Color hex(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw std::invalid_argument("not a colour: '" + text + "'");
    double v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) throw std::invalid_argument("not a colour: '" + text + "'");
        v[i / 2] = (hi * 16 + lo) / 255.0;
    }
    return Color{v[0], v[1], v[2], v[3]};
}

// Interpolates alpha along with the colour channels. t is not clamped, so a value outside 0 to 1
// extrapolates beyond a or b.
Color mix(Color a, Color b, double t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The same name and salt give the same seed, which makes a picture repeatable. Salt 0 leaves the
// name's hash unchanged; other salts give one name separate sequences.
Rng Rng::forName(const std::string& name, int salt) {
    uint64_t h = 1469598103934665603ull;
    // Reading bytes as unsigned keeps non-ASCII characters from being sign-extended into the hash,
    // which would make seeds differ between platforms.
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return Rng(h ^ (static_cast<uint64_t>(salt) * 0x9E3779B97F4A7C15ull));
}

uint64_t Rng::next() {
    // The state itself only steps by a fixed odd constant, with wraparound; the scrambling below
    // works on a copy and is never fed back.
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Pic::Pic(int w, int h) : w_(w), h_(h) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    // Set once here, these round joins and caps apply to later strokes on this context unless a
    // caller changes them.
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Pic::~Pic() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Pic::writePng(const std::string& path) const {
    // Pending drawing must reach the surface before its pixels are read.
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius so that opposite corners cannot overlap. For w 100, h 20 and r 30 it
    // becomes 10, which gives a capsule.
    r = std::min({r, w / 2, h / 2});
    // Starts without a current point; otherwise the first arc would be joined by a line to
    // whatever was drawn before. The straight sides come from the lines cairo adds between
    // successive arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into a lasting error state, so an empty ellipse adds
    // nothing to the path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Restoring undoes the scale but keeps the path, so a later stroke has even width instead of
    // being stretched with the ellipse.
    cairo_restore(cr);
}

// Needs at least one lobe, since p[0] is read unconditionally. A wobble of 0.1 puts each lobe
// point at 0.9 to 1.1 times the ellipse radius, and the random phase turns the lobes so that they
// don't always start on the right.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rng& rng, double wobble, int lobes) {
    std::vector<double> radius(lobes);
    for (auto& r : radius) r = 1.0 + rng.range(-wobble, wobble);
    double phase = rng.range(0, 2 * kPi);
    // Catmull-Rom through the lobe points gives a smooth outline.
    std::vector<std::pair<double, double>> p(lobes);
    for (int i = 0; i < lobes; ++i) {
        double a = phase + 2 * kPi * i / lobes;
        p[i] = {cx + std::cos(a) * rx * radius[i], cy + std::sin(a) * ry * radius[i]};
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].first, p[0].second);
    for (int i = 0; i < lobes; ++i) {
        // Adding lobes before the modulo keeps the index non-negative at i = 0, so the outline
        // wraps round and closes without a corner.
        auto& p0 = p[(i + lobes - 1) % lobes];
        auto& p1 = p[i];
        auto& p2 = p[(i + 1) % lobes];
        auto& p3 = p[(i + 2) % lobes];
        // Each control point lies one sixth of the distance between a point's two neighbours away
        // from it, which converts the spline segment to the Bezier form cairo takes.
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6,
                       p2.first, p2.second);
    }
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // The first tip points straight up, because y grows downwards, and positive turnDeg turns
        // clockwise. Five points give ten vertices 36 degrees apart, alternating outer and inner.
        double a = -kPi / 2 + turnDeg * kPi / 180 + kPi * i / points;
        double r = (i % 2) ? inner : outer;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Lies along the x axis with its tail at 0 and tip at len, so callers place and turn it with the
// context's transform. shaft and head are full widths; with len 100 and headLen 30 the shaft ends
// at 70.
void arrowShape(cairo_t* cr, double len, double shaft, double head, double headLen) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -shaft / 2);
    cairo_line_to(cr, len - headLen, -shaft / 2);
    cairo_line_to(cr, len - headLen, -head / 2);
    cairo_line_to(cr, len, 0);
    cairo_line_to(cr, len - headLen, head / 2);
    cairo_line_to(cr, len - headLen, shaft / 2);
    cairo_line_to(cr, 0, shaft / 2);
    cairo_close_path(cr);
}

namespace {

// After a fill that kept the path: its outline in ink, or (no line width) the path let go.
void outlineOrClear(cairo_t* cr, double lineWidth, Color ink) {
    if (lineWidth > 0) {
        setColor(cr, ink);
        cairo_set_line_width(cr, lineWidth);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

// Takes ownership of g and releases it, so callers can pass a freshly created pattern.
void fillPattern(cairo_t* cr, cairo_pattern_t* g, Color from, Color to, double lineWidth, Color ink) {
    cairo_pattern_add_color_stop_rgba(g, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(g, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source, so ours can go before the outline is
    // drawn.
    cairo_pattern_destroy(g);
    outlineOrClear(cr, lineWidth, ink);
}

}  // namespace

// The outline goes over the fill and is centred on the edge, so half of lineWidth extends outside
// the shape.
void fillInk(cairo_t* cr, Color fill, double lineWidth, Color ink) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    outlineOrClear(cr, lineWidth, ink);
}

void fillOnly(cairo_t* cr, Color fill) {
    setColor(cr, fill);
    cairo_fill(cr);
}

void strokeOnly(cairo_t* cr, Color ink, double lineWidth) {
    setColor(cr, ink);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void fillVertical(cairo_t* cr, double y0, Color c0, double y1, Color c1, double lineWidth, Color ink) {
    // Both ends share x = 0, so colour varies with y alone. Above y0 and below y1 the end colours
    // continue.
    fillPattern(cr, cairo_pattern_create_linear(0, y0, 0, y1), c0, c1, lineWidth, ink);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer, double lineWidth,
                Color ink) {
    fillPattern(cr, cairo_pattern_create_radial(cx, cy, 0, cx, cy, r), inner, outer, lineWidth, ink);
}

void shine(cairo_t* cr, double x, double y, double w, double h, double a) {
    roundRect(cr, x, y, w, h, std::min(w, h) / 2);
    fillOnly(cr, Color{1, 1, 1, a});
}

void dirt(cairo_t* cr, double cx, double cy, double rx, double ry, Color c, Rng& rng, double density) {
    // Every blob stays inside the ellipse (cx, cy, rx, ry), so a picture drawn to its edges has soft edges.
    int n = std::max(6, static_cast<int>(14 * density));
    for (int i = 0; i < n; ++i) {
        double f = rng.range(0.35, 0.6);
        double bxr = rx * f, byr = ry * f * rng.range(0.85, 1.0);
        // The square root spreads centres evenly over the area instead of crowding them in the
        // middle. Separate declarations also fix the order of the two draws.
        double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.unit());
        // The offset shrinks by the blob's own radius: with rx 100 and f 0.5, a centre moves at
        // most 50 and the blob reaches at most 100.
        double bx = cx + std::cos(a) * (rx - bxr) * d, by = cy + std::sin(a) * (ry - byr) * d;
        double peak = std::min(1.0, c.a * rng.range(0.55, 0.85));
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        // In this scaled space one unit circle and one circular gradient serve for a blob of any
        // proportions.
        cairo_scale(cr, bxr, byr);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, peak);
        cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, peak * 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    Color speck = darker(c, 0.35);
    int specks = static_cast<int>(18 * density);
    for (int i = 0; i < specks; ++i) {
        // Specks reach at most 0.7 plus 0.08 of the radius, so they stay off the faded rim.
        double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.unit()) * 0.7;
        double sr = std::min(rx, ry) * rng.range(0.03, 0.08);
        cairo_arc(cr, cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, sr, 0, 2 * kPi);
        fillOnly(cr, alpha(speck, c.a * rng.range(0.35, 0.7)));
    }
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Color c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points coincide close to the centre, pulling each side inwards into a thin
    // four-pointed star. With r 50 they sit 6 units off each axis.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    fillOnly(cr, c);
}

// Shared by labelWidth and label so that measured and drawn text agree. With hinting off, metrics
// aren't rounded to whole pixels and text scales smoothly.
static void selectFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}

double labelWidth(cairo_t* cr, const std::string& text, double size, bool bold) {
    selectFont(cr, size, bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // The advance counts leading and trailing spaces, which the inked width would leave out.
    return ext.x_advance;
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color fill, Color ink,
           double lineWidth, bool bold) {
    selectFont(cr, size, bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked box, not the baseline. With cx 100, width 40 and x_bearing 2 the origin is
    // 78, so ink runs from 80 to 120. Words with and without descenders therefore get different
    // baselines.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (lineWidth > 0) {
        setColor(cr, ink);
        cairo_set_line_width(cr, lineWidth);
        // Stroked before the fill, the reverse of fillInk, so the fill covers the inner half of
        // the line and letters keep their full shape.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

// span is the distance between eye centres, and every other size scales from it. Moods 1 to 4
// select variants; any other value gives open eyes and a plain curved smile.
void face(cairo_t* cr, double cx, double cy, double span, int mood) {
    double er = span * 0.32;
    for (int s = -1; s <= 1; s += 2) {
        double ex = cx + s * span / 2;
        if (mood == 3) {
            // With y downwards these angles trace the lower part of a circle, so a closed eye sags
            // in the middle.
            cairo_arc(cr, ex, cy, er * 0.8, 0.15 * kPi, 0.85 * kPi);
            strokeOnly(cr, kInk, span * 0.09);
            continue;
        }
        ellipse(cr, ex, cy, er, er * 1.15);
        fillInk(cr, kWhite, span * 0.07);
        // The offset isn't multiplied by s, so both eyes look the same way, towards lower right.
        ellipse(cr, ex + er * 0.15, cy + er * 0.15, er * 0.52, er * 0.6);
        fillOnly(cr, kInk);
        cairo_arc(cr, ex + er * 0.32, cy - er * 0.1, er * 0.18, 0, 2 * kPi);
        fillOnly(cr, kWhite);
        if (mood == 4) {
            // Multiplying by s mirrors the brows: the inner end is higher than the outer on both
            // sides.
            cairo_move_to(cr, ex - s * er * 1.1, cy - er * 1.7);
            cairo_line_to(cr, ex + s * er * 0.9, cy - er * 1.2);
            strokeOnly(cr, kInk, span * 0.1);
        }
    }
    double my = cy + span * 0.55, mw = span * 0.55;
    if (mood == 1 || mood == 2 || mood == 4) {
        cairo_move_to(cr, cx - mw, my - span * 0.05);
        cairo_curve_to(cr, cx - mw * 0.6, my + span * 0.45, cx + mw * 0.6, my + span * 0.45, cx + mw,
                       my - span * 0.05);
        cairo_close_path(cr);
        fillInk(cr, Color{0.55, 0.12, 0.2, 1}, span * 0.07);
        if (mood == 1) {
            cairo_rectangle(cr, cx - mw * 0.55, my - span * 0.03, mw * 1.1, span * 0.1);
            fillOnly(cr, kWhite);
        } else {
            ellipse(cr, cx + mw * 0.2, my + span * 0.2, mw * 0.35, span * 0.12);
            fillOnly(cr, Color{0.97, 0.45, 0.55, 1});
        }
    } else {
        // The arc's centre sits above my, so the smile's lowest point is 0.3 of span below it.
        cairo_arc(cr, cx, my - span * 0.25, mw, 0.2 * kPi, 0.8 * kPi);
        strokeOnly(cr, kInk, span * 0.09);
    }
    // Rosy cheeks.
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, cx + s * span * 0.85, cy + span * 0.42, span * 0.2, span * 0.12);
        fillOnly(cr, Color{1, 0.45, 0.55, 0.45});
    }
}

// cell must be positive, since the loops end only when a multiple of it reaches w or h.
void checker(cairo_t* cr, double x, double y, double w, double h, double cell) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
    for (int j = 0; j * cell < h; ++j)
        for (int i = (j % 2); i * cell < w; i += 2)
            cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace img
