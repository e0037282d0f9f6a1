// Draws a contact sheet of the pack's particle effects, run by the engine, at three moments each, to look at.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "engine/engine.h"
#include "engine/particle.h"

namespace {

// Runs each listed effect in the engine and paints its particles with cairo, one panel per moment,
// into a single PNG. main makes the engine current, creates the effect, steps it at 60 updates a
// second and hands it to drawEffect at each moment. drawEffect places, turns, scales and tints the
// particles by the effect's row in kUses. Exit code 2 means wrong arguments, 1 a sheet that could
// not be written.
constexpr double kPi = std::numbers::pi;
constexpr int kPanelW = 300, kPanelH = 225;
// Must rise: one effect runs on from moment to moment and cannot go back.
const double kMoments[] = {0.25, 0.7, 1.5};

// Each effect as a screen shows it: emitter point in the panel (canvas points), rotation, scale,
// emission duration set by the code, and how far the panel zooms out.
struct Use {
    const char* file;
    // rotation is in degrees, clockwise; a duration of 0 keeps the file's own; zoom 2 fits 600 by
    // 450 canvas points into the panel.
    double x, y, rotation = 0, sx = 1, sy = 1, duration = 0, zoom = 1;
};
// Two effects share a row and main draws five rows, so an eleventh entry needs rows raised.
const Use kUses[] = {
    {"puzzleExplosion.plist", 150, 130, 0, 1, 1, 0, 1.6},
    {"dust_new.plist", 150, 90, 0, 1, 1, 0, 1.2},
    {"star.plist", 512, 384, 0, 1, 1, 0.5, 3.5},
    {"progress_bar_star_pa.plist", 150, 112, 0, 1, 1, 0, 1},
    {"spray.plist", 260, 112, 180, 1, 1, 0, 1},
    {"cleaningSpray.plist", 150, 112, 25, 1, 1, 0, 1},
    {"bubblesSoap.plist", 150, 90, 25, 1.9, 1.9, 0, 1},
    {"popUpShine.plist", 300, 225, 0, 1, 1, 0, 2},
    {"New_one_Create.plist", 512, 870, 0, 1, 1, 0, 3.5},
    {"milkDrops.plist", 150, 180, 0, 0.8, 0.6, 0, 0.8},
};

// The cache keeps the surfaces until the program ends, so callers must not destroy them. It is
// keyed by name alone, which suits one pack directory per run.
cairo_surface_t* texture(const std::string& dir, const std::string& name) {
    static std::map<std::string, cairo_surface_t*> cache;
    auto& s = cache[name];
    if (!s) s = cairo_image_surface_create_from_png((dir + "/" + name).c_str());
    return s;
}

void drawEffect(cairo_t* cr, const std::string& dir, const eng::ParticleEffect& fx, const Use& u) {
    const eng::ParticleConfig& c = fx.config();
    cairo_surface_t* tex = texture(dir, c.textureFileName);
    const double tw = cairo_image_surface_get_width(tex);
    cairo_set_operator(cr, c.blendDestination == 1 ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
    const double r = u.rotation * kPi / 180;
    for (const eng::Particle& p : fx.particles()) {
        const double lx = (p.start.x + p.pos.x) * u.sx, ly = (p.start.y + p.pos.y) * u.sy;
        // Clockwise on screen, y up: then into the panel, y down.
        const double x = u.x + lx * std::cos(r) + ly * std::sin(r);
        const double y = u.y - lx * std::sin(r) + ly * std::cos(r);
        cairo_save(cr);
        // y is turned over here: the star at 512, 384 with zoom 3.5 lands at 146, 225 - 110 = 115,
        // near the panel's middle.
        cairo_translate(cr, x / u.zoom, kPanelH - y / u.zoom);
        cairo_rotate(cr, (p.rotation + u.rotation) * kPi / 180);
        const double size = p.size * u.sx / u.zoom;
        cairo_scale(cr, size / tw, size / tw);
        cairo_set_source_rgba(cr, p.color.r, p.color.g, p.color.b, std::clamp(p.color.a, 0.0f, 1.0f));
        // Only the texture's alpha is used, with the particle's colour as paint; the offsets put
        // the image's centre on the particle.
        cairo_mask_surface(cr, tex, -tw / 2, -tw / 2);
        cairo_restore(cr);
    }
    // main draws the frame and caption before its cairo_restore, so additive drawing must end
    // here.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: particle_preview PACKDIR OUT.png\n";
        return 2;
    }
    eng::EngineDesc desc;
    desc.assetsDir = argv[1];
    desc.seed = 7;
    eng::Engine engine(desc);
    engine.makeCurrent();

    const int cols = 3 * 2, rows = 5;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * kPanelW, rows * (kPanelH + 18));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.55, 0.68, 0.78);
    cairo_paint(cr);
    int i = 0;
    for (const Use& u : kUses) {
        auto fx = eng::ParticleEffect::create(u.file);
        if (u.duration > 0) fx->setDuration(float(u.duration));
        double t = 0;
        int m = 0;
        for (double moment : kMoments) {
            // t carries over, so the moments take 15, 27 and 48 more steps. The 1e-9 keeps
            // rounding in the sum from adding a step.
            for (; t < moment - 1e-9; t += 1.0 / 60) fx->update(1.0f / 60);
            const int col = (i % 2) * 3 + m, row = i / 2;
            cairo_save(cr);
            cairo_translate(cr, col * kPanelW, row * (kPanelH + 18));
            cairo_rectangle(cr, 0, 0, kPanelW, kPanelH);
            cairo_clip(cr);
            drawEffect(cr, argv[1], *fx, u);
            // The caption lies below the clipped panel and would not show without this.
            cairo_reset_clip(cr);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_rectangle(cr, 0.5, 0.5, kPanelW - 1, kPanelH - 1);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_move_to(cr, 4, kPanelH + 13);
            cairo_set_font_size(cr, 11);
            cairo_show_text(cr, (std::string(u.file) + "  t=" + std::to_string(moment).substr(0, 4) + " s  " +
                                 std::to_string(fx->particles().size()) + " particles")
                                    .c_str());
            cairo_restore(cr);
            ++m;
        }
        ++i;
    }
    cairo_destroy(cr);
    const cairo_status_t st = cairo_surface_write_to_png(sheet, argv[2]);
    cairo_surface_destroy(sheet);
    return st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}
