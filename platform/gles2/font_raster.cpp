// Text set with stb_truetype the way the desktop's font library sets it: the em square at the
// pixel size, lines one line-skip apart, glyphs on whole-pixel pen positions with kerning.
#include "platform/gles2/font_raster.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace gles2 {

// info keeps a pointer into bytes, so the two must live together and bytes must not change after
// stbtt_InitFont.
struct FontRaster::Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::vector<int> codepoints(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is
        // 14, so three. A stray continuation byte such as 0x80 matches no case and gives 0.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + size_t(n) > s.size()) {
            out.push_back(0xfffd);
            // Skips a single byte, so decoding resumes at the very next one.
            ++i;
            continue;
        }
        // For 0xC3 0xA9 the mask is 0x1f, which leaves 3; then 3 << 6 | 0x29 gives 0xE9.
        int cp = n == 1 ? c : c & (0x7f >> n);
        for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3f);
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}

// Gives at least one line: an empty text is one empty line, and a trailing newline adds an empty
// last line that takes up height.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        const size_t nl = text.find('\n', from);
        out.push_back(text.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    return out;
}

struct Metrics {
    float scale;
    int ascent, height, skip;
};

// The descent is negative below the baseline, hence the sign change. With k = 1/128, ascent 1550,
// descent -400 and gap 0, the parts round up to 13 and 4, height 17. The skip rounds to 15 and is
// raised to 17 so that lines do not overlap.
Metrics metrics(const stbtt_fontinfo& info, int ascent, int descent, int gap, int px) {
    const float k = stbtt_ScaleForMappingEmToPixels(&info, float(px));
    const int a = int(std::ceil(float(ascent) * k)), d = int(std::ceil(float(-descent) * k));
    const int skip = int(std::lround(float(ascent - descent + gap) * k));
    return {k, a, a + d, std::max(skip, a + d)};
}

// Pen positions in whole pixels for each glyph of a line, and the line's width.
int layout(const stbtt_fontinfo& info, float k, const std::vector<int>& cps, std::vector<int>* pens) {
    // The pen stays fractional and only the results are rounded, so errors do not add up: three
    // advances of 10.4 without kerning give pens 0, 10, 21 and width 31.
    float pen = 0;
    int right = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (i > 0) pen += float(stbtt_GetCodepointKernAdvance(&info, cps[i - 1], cps[i])) * k;
        const int x = int(std::lround(pen));
        if (pens) pens->push_back(x);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, cps[i], &advance, &bearing);
        pen += float(advance) * k;
        right = int(std::lround(pen));
    }
    return right;
}

}  // namespace

FontRaster::FontRaster(const eng::Assets& assets) : assets_(assets) {}
FontRaster::~FontRaster() = default;

// Each file is read once and then served from fonts_. A failure throws before the font is stored,
// so a later call tries again.
FontRaster::Font& FontRaster::font(const std::string& file) {
    if (auto it = fonts_.find(file); it != fonts_.end()) return *it->second;
    const std::string path = assets_.path(file);  // throws, naming the file, when it is missing
    auto f = std::make_unique<Font>();
    std::ifstream in(path, std::ios::binary);
    f->bytes.assign(std::istreambuf_iterator<char>(in), {});
    // A file with no bytes gets -1 and so ends in the same error as data that holds no font.
    const int offset = f->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info, f->bytes.data(), offset))
        throw eng::AssetError(file + ": cannot read the font");
    stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
    return *fonts_.emplace(file, std::move(f)).first->second;
}

eng::Size FontRaster::measure(const std::string& text, const std::string& file, float size) {
    const int px = std::max(1, int(std::lround(size)));
    Font& f = font(file);
    const Metrics m = metrics(f.info, f.ascent, f.descent, f.lineGap, px);
    // Layout uses the whole pixel size and is scaled back: 20.4 is set at 20 and multiplied by
    // 1.02.
    const float k = size > 0 ? size / float(px) : 1.0f;
    int widest = 0;
    const std::vector<std::string> ls = lines(text);
    for (const std::string& l : ls)
        widest = std::max(widest, layout(f.info, m.scale, codepoints(l), nullptr));
    const int height = ls.size() == 1 ? m.height : int(ls.size()) * m.skip;
    return {float(widest) * k, float(height) * k};
}

bool FontRaster::renderWhite(const std::string& text, const std::string& file, int pixelSize, Pixels& out) {
    // An empty text leaves out untouched.
    if (text.empty()) return false;
    Font& f = font(file);
    const Metrics m = metrics(f.info, f.ascent, f.descent, f.lineGap, std::max(pixelSize, 1));
    const std::vector<std::string> ls = lines(text);
    std::vector<std::vector<int>> cps;
    int width = 1;
    for (const std::string& l : ls) {
        cps.push_back(codepoints(l));
        width = std::max(width, layout(f.info, m.scale, cps.back(), nullptr));
    }
    // The same height rule as in measure(); change both together, or a label's measured box and
    // its bitmap disagree.
    const int height = ls.size() == 1 ? m.height : int(ls.size()) * m.skip;
    std::vector<unsigned char> cover(size_t(width) * size_t(std::max(height, 1)), 0);
    std::vector<unsigned char> glyph;
    for (size_t li = 0; li < cps.size(); ++li) {
        std::vector<int> pens;
        layout(f.info, m.scale, cps[li], &pens);
        const int baseline = int(li) * m.skip + m.ascent;
        for (size_t i = 0; i < cps[li].size(); ++i) {
            int x0, y0, x1, y1;
            stbtt_GetCodepointBitmapBox(&f.info, cps[li][i], m.scale, m.scale, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            // A glyph without ink, such as a space, has an empty box; its advance is already in
            // pens.
            if (gw <= 0 || gh <= 0) continue;
            glyph.assign(size_t(gw) * size_t(gh), 0);
            stbtt_MakeCodepointBitmap(&f.info, glyph.data(), gw, gh, gw, m.scale, m.scale, cps[li][i]);
            for (int y = 0; y < gh; ++y) {
                const int ty = baseline + y0 + y;
                if (ty < 0 || ty >= height) continue;
                for (int x = 0; x < gw; ++x) {
                    const int tx = pens[i] + x0 + x;
                    // The width comes from advances, not ink, so a glyph that reaches past either
                    // edge is cut here instead of writing outside its row.
                    if (tx < 0 || tx >= width) continue;
                    unsigned char& c = cover[size_t(ty) * size_t(width) + size_t(tx)];
                    // Neighbouring glyphs can overlap, so coverage adds up and stops at 255: 200 +
                    // 100 gives 255 and does not wrap to 44.
                    c = static_cast<unsigned char>(
                        std::min(255, c + glyph[size_t(y) * size_t(gw) + size_t(x)]));
                }
            }
        }
    }
    out.width = width;
    out.height = std::max(height, 1);
    out.rgba.assign(cover.size() * 4, 255);
    // Colour stays white in every pixel, even empty ones; only alpha carries the coverage.
    for (size_t i = 0; i < cover.size(); ++i) out.rgba[i * 4 + 3] = cover[i];
    return true;
}

}  // namespace gles2
