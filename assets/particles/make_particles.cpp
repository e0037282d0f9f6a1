// Writes the pack's particle effects: one XML property list per effect and its texture, from particles.txt.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns a text manifest into one property list and one square PNG texture per effect. readManifest
// checks and gathers the whole manifest first, plistText then lays each effect's own values over
// the defaults, and drawTexture paints the named shape with cairo. Defaults have to come before
// the effects, because an effect may only set keys already known. Errors are thrown through fail
// and end in main as a message and exit code 1. Output is written under a temporary name and
// renamed into place.
constexpr double kPi = std::numbers::pi;

struct Texture {
    std::string file, kind;
    int pixels = 0;
};

// values holds only what the effect sets itself, plus the texture's name; plistText takes the rest
// from the defaults.
struct Effect {
    std::string file;
    std::map<std::string, std::string> values;
    Texture texture;
};

struct Manifest {
    std::vector<std::string> keys;  // in the order of [defaults], which is the order written
    std::map<std::string, std::string> defaults;
    std::vector<Effect> effects;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// The whole string must be consumed: 0.5 and 1e3 pass, 0.5x does not. Empty needs its own test
// because strtod then stops at the terminating zero, just as it does after a full number.
bool isNumber(const std::string& s) {
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0';
}

bool isIntegerKey(const std::string& key) {
    return key == "maxParticles" || key == "emitterType" || key == "blendFuncSource" ||
           key == "blendFuncDestination";
}

// "startColor r g b a" and "gravity x y" stand for their four or two keys.
std::vector<std::pair<std::string, std::string>> expand(const std::string& key,
                                                        const std::vector<std::string>& vals) {
    // "gravity 0 -100" becomes gravityx and gravityy. No values, three, or more than four leave
    // this list empty, which readManifest rejects.
    std::vector<std::pair<std::string, std::string>> out;
    if (vals.size() == 1) {
        out.emplace_back(key, vals[0]);
    } else if (vals.size() == 2) {
        out.emplace_back(key + "x", vals[0]);
        out.emplace_back(key + "y", vals[1]);
    } else if (vals.size() == 4) {
        const char* parts[] = {"Red", "Green", "Blue", "Alpha"};
        for (int i = 0; i < 4; ++i) out.emplace_back(key + parts[i], vals[i]);
    }
    return out;
}

Manifest readManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, "cannot be read");
    Manifest m;
    Effect* effect = nullptr;
    bool inDefaults = false;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string where = path + ":" + std::to_string(n);
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        if (key.front() == '[') {
            if (key.back() != ']') fail(where, "a section is written [NAME]");
            const std::string name = key.substr(1, key.size() - 2);
            inDefaults = name == "defaults";
            effect = nullptr;
            if (!inDefaults) {
                if (!name.ends_with(".plist")) fail(where, "an effect's file ends in .plist");
                m.effects.push_back(Effect{name, {}, {}});
                // This pointer is good only until the next push_back, which may move the vector's
                // elements; each section header clears it before that can happen.
                effect = &m.effects.back();
            }
            continue;
        }
        std::vector<std::string> vals;
        for (std::string v; words >> v;) vals.push_back(v);
        if (key == "texture") {
            if (!effect || vals.size() != 3) fail(where, "texture FILE KIND PIXELS, inside an effect");
            // atoi gives 0 for a word that is no number, and the range check below then refuses
            // it.
            effect->texture = Texture{vals[0], vals[1], std::atoi(vals[2].c_str())};
            if (effect->texture.pixels < 8 || effect->texture.pixels > 256)
                fail(where, "texture size out of range");
            // plistText writes only keys found in the defaults, so [defaults] must list
            // textureFileName for this name to reach the file.
            effect->values["textureFileName"] = vals[0];
            continue;
        }
        auto pairs = expand(key, vals);
        if (pairs.empty()) fail(where, "a key takes one, two or four values");
        for (auto& [k, v] : pairs) {
            if (k != "textureFileName" && !isNumber(v)) fail(where, k + " is not a number: " + v);
            if (inDefaults) {
                // A repeated default takes the new value but keeps its first place, so keys holds
                // no duplicates.
                if (!m.defaults.count(k)) m.keys.push_back(k);
                m.defaults[k] = v;
            } else if (effect) {
                if (!m.defaults.count(k)) fail(where, "unknown key " + k);
                effect->values[k] = v;
            } else {
                fail(where, "a key outside any section");
            }
        }
    }
    // Checked at the end because the texture line may stand anywhere in its section.
    for (const Effect& e : m.effects)
        if (e.texture.file.empty()) fail(path, e.file + " has no texture");
    return m;
}

std::string plistText(const Manifest& m, const Effect& e) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    for (const std::string& k : m.keys) {
        auto it = e.values.find(k);
        const std::string& v = it != e.values.end() ? it->second : m.defaults.at(k);
        const char* tag = k == "textureFileName" ? "string" : isIntegerKey(k) ? "integer" : "real";
        out << "\t<key>" << k << "</key>\n\t<" << tag << ">" << v << "</" << tag << ">\n";
    }
    out << "</dict>\n</plist>\n";
    return out.str();
}

// ---- textures: white shapes with alpha, tinted by the particle colours ------------------------

void softDisc(cairo_t* cr, double cx, double cy, double r, double alpha) {
    // Fades from alpha at the centre, through 60% of it halfway, to nothing at the rim: 0.35 gives
    // 0.35, 0.21, 0. The gradient stays as the source afterwards, so callers set white again
    // before drawing a solid shape.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Corners alternate between the two radii, starting straight up: five points make ten corners 36
// degrees apart. The first cairo_line_to acts as a move only while the path is empty, so earlier
// shapes must have been filled or stroked.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Sizes are fractions of the side s or of its half c, so a shape keeps its proportions at any
// texture size. An unknown kind is noticed only here, after main has written that effect's
// property list.
void drawTexture(cairo_t* cr, const std::string& kind, double s, const std::string& where) {
    const double c = s / 2;
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    if (kind == "mist") {
        softDisc(cr, c, c, c, 1);
    } else if (kind == "star") {
        softDisc(cr, c, c, c, 0.35);
        starPath(cr, c, c * 1.04, c * 0.86, c * 0.38, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
    } else if (kind == "sparkle") {
        softDisc(cr, c, c, c * 0.55, 0.8);
        starPath(cr, c, c, c * 0.98, c * 0.16, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    } else if (kind == "bubble") {
        cairo_arc(cr, c, c, c * 0.86, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        // Half the line falls outside the circle: 0.86 c + 0.07 c = 0.93 c, still inside the
        // image.
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, c * 0.62, c * 0.58);
        cairo_rotate(cr, -kPi / 4);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, c * 0.24, 0, 2 * kPi);
        // cairo_restore undoes the turn and the squeeze but not the path, so the highlight stays a
        // tilted ellipse for the fill below.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    } else if (kind == "puff") {
        // A lumpy cloud of overlapping soft discs, fixed so the texture is the same every run.
        const double lumps[][3] = {{0.50, 0.52, 0.46}, {0.32, 0.42, 0.30}, {0.68, 0.40, 0.32},
                                   {0.38, 0.68, 0.30}, {0.66, 0.66, 0.30}, {0.50, 0.30, 0.26}};
        for (const auto& l : lumps) softDisc(cr, l[0] * s, l[1] * s, l[2] * s, 0.75);
    } else if (kind == "drop") {
        cairo_move_to(cr, c, s * 0.06);
        cairo_curve_to(cr, c + s * 0.12, s * 0.3, c + s * 0.34, s * 0.5, c + s * 0.34, s * 0.64);
        // The half circle starts where the first curve ends, at c + 0.34 s, and runs through the
        // bottom, since y points down; the second curve mirrors the first back to the tip.
        cairo_arc(cr, c, s * 0.64, s * 0.34, 0, kPi);
        cairo_curve_to(cr, c - s * 0.34, s * 0.5, c - s * 0.12, s * 0.3, c, s * 0.06);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (kind == "confetti") {
        const double w = s * 0.78, h = s * 0.44, r = s * 0.06, x = c - w / 2, y = c - h / 2;
        cairo_new_sub_path(cr);
        // cairo joins each arc to the next with a straight line, which makes the sides, so the
        // corners have to follow in order around the shape.
        cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
        cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
        cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else {
        fail(where, "unknown texture kind " + kind);
    }
}

void writeTexture(const Texture& t, const std::filesystem::path& out) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.pixels, t.pixels);
    cairo_t* cr = cairo_create(surface);
    drawTexture(cr, t.kind, t.pixels, t.file);
    cairo_destroy(cr);
    const std::string tmp = out.string() + ".tmp";
    const cairo_status_t status = cairo_surface_write_to_png(surface, tmp.c_str());
    cairo_surface_destroy(surface);
    // Thrown before the rename, so a failed write leaves an earlier texture in place.
    if (status != CAIRO_STATUS_SUCCESS) fail(out.string(), cairo_status_to_string(status));
    std::filesystem::rename(tmp, out);
}

void writeText(const std::string& text, const std::filesystem::path& out) {
    const std::string tmp = out.string() + ".tmp";
    {
        // Buffered text can reach the file as late as the stream's close, so the rename waits for
        // the end of this block.
        std::ofstream f(tmp, std::ios::binary);
        f << text;
        if (!f) fail(out.string(), "cannot be written");
    }
    std::filesystem::rename(tmp, out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_particles MANIFEST OUTDIR\n";
        return 2;
    }
    try {
        // A faulty manifest stops here, before any output is touched.
        const Manifest m = readManifest(argv[1]);
        const std::filesystem::path dir = argv[2];
        std::filesystem::create_directories(dir);
        for (const Effect& e : m.effects) {
            writeText(plistText(m, e), dir / e.file);
            writeTexture(e.texture, dir / e.texture.file);
        }
        std::cout << "particles: " << m.effects.size() << " effects and their textures\n";
    } catch (const std::exception& ex) {
        std::cerr << "make_particles: " << ex.what() << "\n";
        return 1;
    }
    return 0;
}
