// Drawing primitives for the flat children's-book look: colours, shapes with bold outlines, soft dirt, text.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace img {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

// "#rrggbb" or "#rrggbbaa"; throws std::invalid_argument otherwise.
Color hex(const std::string& text);
Color mix(Color a, Color b, double t);
inline Color darker(Color c, double t = 0.25) {
    return mix(c, Color{0, 0, 0, c.a}, t);
}
inline Color lighter(Color c, double t = 0.35) {
    return mix(c, Color{1, 1, 1, c.a}, t);
}
inline Color alpha(Color c, double a) {
    return Color{c.r, c.g, c.b, a};
}

// The outline colour of every drawing: a dark plum reads softer than black.
extern const Color kInk;
extern const Color kWhite;

// Deterministic random numbers (splitmix64), seeded from a name so every run draws the same.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    static Rng forName(const std::string& name, int salt = 0);
    uint64_t next();
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * unit(); }

private:
    uint64_t s_;
};

// A transparent ARGB picture with its cairo context (y down, origin top-left).
class Pic {
public:
    Pic(int w, int h);
    ~Pic();
    Pic(const Pic&) = delete;
    Pic& operator=(const Pic&) = delete;

    int w() const { return w_; }
    int h() const { return h_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    // Throws std::runtime_error naming the file when writing fails.
    void writePng(const std::string& path) const;

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Paths (they only build the path; paint with the fill helpers below).
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A smooth closed wobbly outline around an ellipse; wobble is a fraction of the radius.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rng& rng, double wobble, int lobes = 9);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double turnDeg = 0);
// An arrow along its own x axis from (0,0) to (len,0): shaft of width `shaft`, head of width `head`.
void arrowShape(cairo_t* cr, double len, double shaft, double head, double headLen);

// Paint the current path: fill, then a bold outline (keeps nothing).
void fillInk(cairo_t* cr, Color fill, double lineWidth, Color ink = kInk);
void fillOnly(cairo_t* cr, Color fill);
void strokeOnly(cairo_t* cr, Color ink, double lineWidth);
// Fill with a vertical gradient from c0 at y0 to c1 at y1, then outline when lineWidth > 0.
void fillVertical(cairo_t* cr, double y0, Color c0, double y1, Color c1, double lineWidth, Color ink = kInk);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer, double lineWidth,
                Color ink = kInk);

// A white highlight streak, the "shiny" touch of the style.
void shine(cairo_t* cr, double x, double y, double w, double h, double a = 0.55);
// Soft dirt: overlapping blobs that fade out at their edges, with darker specks.
void dirt(cairo_t* cr, double cx, double cy, double rx, double ry, Color c, Rng& rng, double density = 1.0);
// Little sparkles (four-pointed stars).
void sparkle(cairo_t* cr, double cx, double cy, double r, Color c);

// Centred bold text with an outline, in the pack's font family (Liberation Sans).
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color fill,
           Color ink = kInk, double lineWidth = 0, bool bold = true);
// Width of text at that size, for fitting.
double labelWidth(cairo_t* cr, const std::string& text, double size, bool bold = true);

// A friendly face: two eyes and a smile, centred at (cx, cy), eye spacing `span`.
// mood: 0 smile, 1 grin with teeth, 2 cheeky (tongue), 3 closed eyes, 4 naughty (brows).
void face(cairo_t* cr, double cx, double cy, double span, int mood);

// Checkerboard (for contact sheets) in a rectangle.
void checker(cairo_t* cr, double x, double y, double w, double h, double cell);

}  // namespace img
