// What moves over the fridge: the spray bottle and the sponge, the dirt and its foam, the bees and the
// snake's tail. (The hint hand, the wipe arrows and the girl use the shared looks.)
#include <cmath>
#include <vector>

#include "fridge_looks.h"
#include "parts.h"

namespace img {

namespace {

constexpr double kPi = 3.14159265358979323846;

Color colorParam(const Entry& e, const std::string& key, Color fallback) {
    return e.params.has(key) ? hex(e.params.text(key)) : fallback;
}

// Fridge_Spray: a trigger bottle whose nozzle points right. Held, the screen tilts it by 25 degrees about
// (0.45, 0.3) and sprays 80 x 75 points up and right of the finger: that is where the nozzle's mouth is.
void fridgeSpray(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double tipX = e.params.number("tipx", 106), tipY = e.params.number("tipy", 36);
    cairo_save(cr);
    cairo_translate(cr, e.w, 0);
    cairo_scale(cr, -1, 1);
    sprayBottle(cr, e.w, e.h, e.w - tipX, tipY, colorParam(e, "liquid", pal::teal),
                colorParam(e, "head", pal::pink), false);
    cairo_restore(cr);
}

// Fridge_Sponge: a yellow sponge with a green scouring top and a few suds.
void sponge(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h, lw = 4;
    Rng rng = Rng::forName(e.name);
    double top = h * 0.3, bot = h - lw;
    roundRect(cr, lw, top, w - 2 * lw, bot - top, h * 0.16);
    fillVertical(cr, top, Color{1, 0.9, 0.35, 1}, bot, Color{1, 0.76, 0.2, 1}, lw);
    for (int i = 0; i < 16; ++i) {
        double x = rng.range(w * 0.1, w * 0.9), y = rng.range(top + h * 0.12, bot - h * 0.08);
        ellipse(cr, x, y, rng.range(2, 4.5), rng.range(1.5, 3.5));
        fillOnly(cr, Color{0.9, 0.62, 0.12, 0.8});
    }
    roundRect(cr, lw, h * 0.14, w - 2 * lw, top - h * 0.14 + h * 0.1, h * 0.1);
    fillInk(cr, pal::green, lw);
    for (double x = w * 0.1; x < w * 0.9; x += 9) {
        cairo_move_to(cr, x, h * 0.2);
        cairo_line_to(cr, x + 6, h * 0.34);
    }
    strokeOnly(cr, darker(pal::green, 0.25), 2);
    shine(cr, w * 0.12, top + h * 0.1, w * 0.4, h * 0.07, 0.5);
    bubble(cr, w * 0.22, h * 0.12, h * 0.1);
    bubble(cr, w * 0.38, h * 0.07, h * 0.065);
    bubble(cr, w * 0.8, h * 0.1, h * 0.08);
}

// Fridge_Dirt_Spot: a sticky smear of old food in the colour of the manifest.
void dirtSpot(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Color c = colorParam(e, "color", pal::grime);
    Rng rng = Rng::forName(e.name);
    double cx = e.w / 2.0, cy = e.h / 2.0, rx = e.w / 2.0 - 2, ry = e.h / 2.0 - 2;
    blob(cr, cx, cy, rx * 0.72, ry * 0.7, rng, 0.25, 9);
    fillOnly(cr, alpha(c, 0.85));
    dirt(cr, cx, cy, rx, ry, c, rng, 1.2);
    if (e.params.text("shape") == "drip") {
        for (int k = 0; k < 2; ++k) {
            double x = cx + (k ? 0.35 : -0.25) * rx, len = ry * (k ? 0.55 : 0.75);
            roundRect(cr, x - 3, cy, 6, len + ry * 0.3, 3);
            fillOnly(cr, alpha(c, 0.9));
            cairo_arc(cr, x, cy + len + ry * 0.25, 4, 0, 2 * kPi);
            fillOnly(cr, alpha(c, 0.9));
        }
    }
    ellipse(cr, cx - rx * 0.25, cy - ry * 0.3, rx * 0.2, ry * 0.1);
    fillOnly(cr, Color{1, 1, 1, 0.3});
}

// Spray_Stain: cleaning foam over the dirt, bubbly and white with the dirt's tint showing through.
void foamStain(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Color c = colorParam(e, "color", pal::grime);
    Rng rng = Rng::forName(e.name);
    double cx = e.w / 2.0, cy = e.h / 2.0, rx = e.w / 2.0 - 3, ry = e.h / 2.0 - 3;
    blob(cr, cx, cy, rx * 0.85, ry * 0.8, rng, 0.2, 10);
    fillInk(cr, alpha(mix(c, kWhite, 0.7), 0.95), 2, Color{0.5, 0.66, 0.9, 1});
    struct B {
        double x, y, r;
    };
    std::vector<B> bs;
    for (int i = 0; i < 18; ++i) {
        double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.unit()) * 0.8;
        double r = rng.range(0.24, 0.4) * std::min(rx, ry);
        double x = cx + std::cos(a) * (rx - r) * d, y = cy + std::sin(a) * (ry - r) * d;
        bs.push_back({x, y, r});
    }
    // Bubbles, a few of them tinted by the dirt they lift.
    for (size_t i = 0; i < bs.size(); ++i) {
        const auto& b = bs[i];
        Color edge = i % 4 == 1 ? mix(c, kWhite, 0.55) : Color{0.86, 0.93, 1, 1};
        cairo_arc(cr, b.x, b.y, b.r, 0, 2 * kPi);
        fillRadial(cr, b.x - b.r * 0.3, b.y - b.r * 0.3, b.r * 1.3, kWhite, edge, 1.4,
                   Color{0.5, 0.66, 0.9, 1});
    }
    for (const auto& b : bs) {
        cairo_arc(cr, b.x - b.r * 0.35, b.y - b.r * 0.35, b.r * 0.22, 0, 2 * kPi);
        fillOnly(cr, kWhite);
    }
}

// Bee: seen from above with its head up; it circles clockwise about a point to its right, so it flies
// head first.
void bee(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double k = std::min(e.w / 80.0, e.h / 70.0);
    cairo_save(cr);
    cairo_translate(cr, e.w / 2.0, e.h / 2.0);
    cairo_scale(cr, k, k);
    const double lw = 3;
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, s * 18, -2);
        cairo_rotate(cr, s * -0.5);
        ellipse(cr, 0, 0, 17, 10);
        cairo_restore(cr);
        fillInk(cr, Color{0.85, 0.95, 1, 0.85}, lw * 0.8);
        cairo_save(cr);
        cairo_translate(cr, s * 15, 10);
        cairo_rotate(cr, s * 0.35);
        ellipse(cr, 0, 0, 11, 7);
        cairo_restore(cr);
        fillInk(cr, Color{0.85, 0.95, 1, 0.85}, lw * 0.8);
    }
    cairo_move_to(cr, 0, 30);
    cairo_line_to(cr, -4, 22);
    cairo_line_to(cr, 4, 22);
    cairo_close_path(cr);
    fillInk(cr, kInk, 1.5);
    ellipse(cr, 0, 6, 14, 19);
    cairo_path_t* body = cairo_copy_path(cr);
    fillOnly(cr, pal::sun);
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, -20, 2 + i * 11, 40, 5.5);
        fillOnly(cr, kInk);
    }
    cairo_restore(cr);
    cairo_append_path(cr, body);
    strokeOnly(cr, kInk, lw);
    cairo_path_destroy(body);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 4, -22);
        cairo_curve_to(cr, s * 6, -28, s * 10, -32, s * 13, -31);
        strokeOnly(cr, kInk, 2);
        cairo_arc(cr, s * 13, -31, 2.5, 0, 2 * kPi);
        fillOnly(cr, kInk);
    }
    cairo_arc(cr, 0, -16, 11, 0, 2 * kPi);
    fillInk(cr, pal::sun, lw);
    face(cr, 0, -18, 9, 0);
    cairo_restore(cr);
}

// Bee_Different: a green fly with big red eyes, seen from above with its head down; it circles
// counter-clockwise about a point to its right, so it too flies head first.
void greenFly(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double k = std::min(e.w / 80.0, e.h / 70.0);
    cairo_save(cr);
    cairo_translate(cr, e.w / 2.0, e.h / 2.0);
    cairo_scale(cr, k, k);
    const double lw = 3;
    const Color body{0.3, 0.62, 0.45, 1};
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, s * 16, -10);
        cairo_rotate(cr, s * 0.6);
        ellipse(cr, 0, 0, 18, 9);
        cairo_restore(cr);
        fillInk(cr, Color{0.82, 0.92, 1, 0.8}, lw * 0.8);
        cairo_save(cr);
        cairo_translate(cr, s * 12, -14);
        cairo_rotate(cr, s * 0.6);
        cairo_move_to(cr, -10, 0);
        cairo_line_to(cr, 10, 0);
        cairo_restore(cr);
        strokeOnly(cr, Color{0.6, 0.75, 0.9, 0.9}, 1.2);
    }
    ellipse(cr, 0, -6, 12, 18);
    fillRadial(cr, -4, -10, 22, lighter(body, 0.3), darker(body, 0.2), lw);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -9 + i, -14 + i * 7);
        cairo_line_to(cr, 9 - i, -14 + i * 7);
        strokeOnly(cr, darker(body, 0.35), 1.5);
    }
    cairo_arc(cr, 0, 15, 10, 0, 2 * kPi);
    fillInk(cr, darker(body, 0.1), lw);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, s * 8, 19, 7, 0, 2 * kPi);
        fillRadial(cr, s * 8 - 2, 17, 9, Color{1, 0.45, 0.45, 1}, Color{0.8, 0.12, 0.18, 1}, lw * 0.8);
        cairo_arc(cr, s * 8 - 2, 17, 2, 0, 2 * kPi);
        fillOnly(cr, kWhite);
    }
    cairo_restore(cr);
}

// Fridge_Snake_Tail: a striped tail that grows out of its bottom-right corner (its anchor) and curls up
// to the left.
void snakeTail(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    // Centre line: a cubic from the corner to the tip; width tapers from 0.34 h to a point.
    double p[4][2] = {{w - 2, h - h * 0.2}, {w * 0.45, h * 1.1}, {w * 0.45, h * 0.05}, {w * 0.06, h * 0.3}};
    const int n = 40;
    std::vector<std::pair<double, double>> left, right, mid;
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        double x =
            u * u * u * p[0][0] + 3 * u * u * t * p[1][0] + 3 * u * t * t * p[2][0] + t * t * t * p[3][0];
        double y =
            u * u * u * p[0][1] + 3 * u * u * t * p[1][1] + 3 * u * t * t * p[2][1] + t * t * t * p[3][1];
        double dx = 3 * u * u * (p[1][0] - p[0][0]) + 6 * u * t * (p[2][0] - p[1][0]) +
                    3 * t * t * (p[3][0] - p[2][0]);
        double dy = 3 * u * u * (p[1][1] - p[0][1]) + 6 * u * t * (p[2][1] - p[1][1]) +
                    3 * t * t * (p[3][1] - p[2][1]);
        double len = std::hypot(dx, dy);
        double half = h * 0.17 * (1 - t * 0.92);
        double nx = -dy / len * half, ny = dx / len * half;
        left.push_back({x + nx, y + ny});
        right.push_back({x - nx, y - ny});
        mid.push_back({x, y});
    }
    cairo_move_to(cr, left[0].first, left[0].second);
    for (const auto& q : left) cairo_line_to(cr, q.first, q.second);
    for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->first, it->second);
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    const Color g{0.4, 0.8, 0.3, 1};
    fillOnly(cr, g);
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    // A yellow belly along one side and dark diamonds along the back.
    cairo_move_to(cr, right[0].first, right[0].second);
    for (int i = 0; i <= n; ++i)
        cairo_line_to(cr, (right[i].first * 2 + mid[i].first) / 3, (right[i].second * 2 + mid[i].second) / 3);
    for (int i = n; i >= 0; --i) cairo_line_to(cr, right[i].first, right[i].second);
    cairo_close_path(cr);
    fillOnly(cr, pal::sun);
    for (int i = 2; i < n - 4; i += 5) {
        double x = (mid[i].first + left[i].first) / 2, y = (mid[i].second + left[i].second) / 2;
        double r = h * 0.07 * (1 - static_cast<double>(i) / n * 0.8);
        cairo_move_to(cr, x, y - r);
        cairo_line_to(cr, x + r, y);
        cairo_line_to(cr, x, y + r);
        cairo_line_to(cr, x - r, y);
        cairo_close_path(cr);
        fillOnly(cr, Color{0.2, 0.45, 0.2, 1});
    }
    cairo_move_to(cr, mid[0].first, mid[0].second);
    for (const auto& q : mid) cairo_line_to(cr, q.first - 2, q.second - 2);
    strokeOnly(cr, Color{1, 1, 1, 0.3}, 3);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    strokeOnly(cr, kInk, 3);
    cairo_path_destroy(path);
}

// ironic-twist: the throwing zone between the fridge and the bins; the screen never shows it.
void throwZone(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    roundRect(cr, 3, 3, e.w - 6, e.h - 6, e.w / 3.0);
    fillOnly(cr, Color{1, 1, 1, 0.18});
    roundRect(cr, 3, 3, e.w - 6, e.h - 6, e.w / 3.0);
    double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    strokeOnly(cr, Color{0.23, 0.17, 0.29, 0.4}, 3);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, e.w * 0.8, e.h * (0.25 + i * 0.25));
        cairo_scale(cr, -1, 1);
        arrowShape(cr, e.w * 0.6, e.w * 0.16, e.w * 0.4, e.w * 0.25);
        cairo_restore(cr);
        fillOnly(cr, Color{0.23, 0.17, 0.29, 0.3});
    }
}

}  // namespace

void addFridgeToolLooks(Looks& looks) {
    looks.add("fridge_spray", fridgeSpray);
    looks.add("sponge", sponge);
    looks.add("dirt_spot", dirtSpot);
    looks.add("foam_stain", foamStain);
    looks.add("bee", bee);
    looks.add("green_fly", greenFly);
    looks.add("snake_tail", snakeTail);
    looks.add("throw_zone", throwZone);
}

}  // namespace img
