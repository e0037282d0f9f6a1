// Turns the running scene into batched triangles: one quad per picture, one per particle, and a
// perspective mesh for each grid node over an offscreen picture of its children.
#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/grid.h"
#include "engine/label.h"
#include "engine/particle.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "engine/view.h"

namespace eng {

namespace {

uint8_t byte(float v) {
    const float c = v * 255.0f + 0.5f;
    return c <= 0 ? 0 : (c >= 255 ? 255 : static_cast<uint8_t>(c));
}

}  // namespace

bool DrawList::showsPicture(std::string_view name) const {
    for (const DrawBatch& b : batches)
        if ((b.texture.kind == TextureKind::Image || b.texture.kind == TextureKind::Embedded) &&
            b.texture.name == name)
            return true;
    return false;
}

void picturesOf(const Node& root, std::vector<std::string_view>& out) {
    const auto add = [&out](std::string_view name) {
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    };
    if (auto* sprite = dynamic_cast<const Sprite*>(&root)) add(sprite->texture());
    else if (auto* bar = dynamic_cast<const ProgressBar*>(&root)) add(bar->image());
    else if (auto* effect = dynamic_cast<const ParticleEffect*>(&root)) add(effect->textureKey());
    for (const auto& child : root.children()) picturesOf(*child, out);
}

uint64_t PictureLifetime::sweep(const Node& screen, const DrawList& shown) {
    ++frame_;
    for (const DrawBatch& b : shown.batches) {
        if (b.texture.kind != TextureKind::Image && b.texture.kind != TextureKind::Embedded) continue;
        if (auto it = lastShown_.find(b.texture.name); it != lastShown_.end()) it->second = frame_;
        else lastShown_.emplace(std::string(b.texture.name), frame_);
    }
    const bool newScreen = &screen != screen_;
    screen_ = &screen;
    if (!newScreen && frame_ % kSweepEvery != 0) return 0;
    held_.clear();
    picturesOf(screen, held_);
    return newScreen ? 1 : kIdleFrames;
}

bool PictureLifetime::keeps(std::string_view name, uint64_t unshownFrames) const {
    if (std::find(held_.begin(), held_.end(), name) != held_.end()) return true;
    const auto it = lastShown_.find(name);
    return it != lastShown_.end() && frame_ - it->second < unshownFrames;
}

void PictureLifetime::forget(std::string_view name) {
    if (auto it = lastShown_.find(name); it != lastShown_.end()) lastShown_.erase(it);
}

void DrawList::clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    targets.clear();
    quads = culled = 0;
}

Vec2 DrawListBuilder::project(Vec2 p, float z, Size canvas) {
    // tan 30 degrees: half of the 60 degree field of view.
    const float eye = canvas.height / (2.0f * 0.57735026919f);
    // A vertex pushed up to the eye would blow up; keep it just short of it.
    const float k = eye / std::max(eye - z, 1e-3f * eye);
    const float cx = canvas.width / 2, cy = canvas.height / 2;
    return {cx + (p.x - cx) * k, cy + (p.y - cy) * k};
}

void DrawListBuilder::build(Node& root, const View& view, DrawList& out) {
    build(root, view.frameSize(), view.scaleX(), view.scaleY(), out);
}

void DrawListBuilder::build(Node& root, Size frame, float scaleX, float scaleY, DrawList& out) {
    out.clear();
    out.frame = frame;
    out_ = &out;
    frame_ = frame;
    kx_ = scaleX;
    ky_ = scaleY;
    assets_ = root.hasEngine() ? &root.engine().assets() : nullptr;
    lastParent_ = nullptr;
    lastParentWorld_ = Affine::identity();

    Engine::drawingOrder(root, true, order_);

    // Streams: 0 is the frame, then one offscreen picture per active grid.
    grids_.clear();
    usedStreams_ = 1;
    if (streams_.empty()) streams_.emplace_back();
    auto reset = [](Stream& s, int target, int depth) {
        s.target = target;
        s.depth = depth;
        s.vertices.clear();
        s.indices.clear();
        s.batches.clear();
    };
    reset(streams_[0], -1, 0);
    // Only a waving grid goes through an offscreen picture; a flat one is a plain node.
    for (Node* n : order_) {
        auto* g = dynamic_cast<GridNode*>(n);
        if (!g || !g->gridActive()) continue;
        const std::vector<float>& z = g->vertexZ();
        if (std::all_of(z.begin(), z.end(), [](float v) { return v == 0; })) continue;
        if (usedStreams_ == streams_.size()) streams_.emplace_back();
        Grid grid;
        grid.node = g;
        grid.stream = int(usedStreams_);
        grids_.push_back(grid);
        ++usedStreams_;
    }
    for (Grid& g : grids_) {
        g.depth = 1;
        for (const Node* p = g.node->parent(); p; p = p->parent())
            for (const Grid& o : grids_)
                if (o.node == p) ++g.depth;
        reset(streams_[size_t(g.stream)], -1, g.depth);
    }

    for (Node* n : order_) {
        if (n->getOpacity() == 0) continue;
        Stream& s = streamFor(n);
        if (auto* sprite = dynamic_cast<const Sprite*>(n)) {
            const Size c = sprite->getContentSize();
            picture(s, *n, {TextureKind::Image, sprite->texture()}, worldOf(n), {0, 0, c.width, c.height},
                    {0, 0, 1, 1});
        } else if (auto* bar = dynamic_cast<const ProgressBar*>(n)) {
            const Rect f = bar->visibleFraction();
            if (f.size.width <= 0 || f.size.height <= 0 || bar->image().empty()) continue;
            const Size c = bar->getContentSize();
            picture(
                s, *n, {TextureKind::Image, bar->image()}, worldOf(n),
                {f.minX() * c.width, f.minY() * c.height, f.size.width * c.width, f.size.height * c.height},
                f);
        } else if (auto* label = dynamic_cast<const Label*>(n)) {
            if (label->getString().empty()) continue;
            const Size c = label->getContentSize();
            TextureRef tex{TextureKind::Text, label->getString(), label};
            picture(s, *n, tex, worldOf(n), {0, 0, c.width, c.height}, {0, 0, 1, 1});
        } else if (dynamic_cast<const ParticleEffect*>(n)) {
            particles(s, *n, worldOf(n));
        } else if (auto* grid = dynamic_cast<const GridNode*>(n)) {
            for (Grid& g : grids_)
                if (g.node == grid) {
                    // The mesh is made once the children are known; its place in the order is kept.
                    g.parent = int(&s - streams_.data());
                    g.batch = int(s.batches.size());
                    g.world = worldOf(n);
                    DrawBatch placeholder;
                    placeholder.texture = {TextureKind::Target, {}, nullptr, -1};
                    s.batches.push_back(placeholder);
                }
        }
    }
    if (!grids_.empty()) finishGrids();

    if (usedStreams_ == 1) {
        // The common case: swapping hands the frame's buffers over and keeps both capacities.
        Stream& f = streams_[0];
        out.vertices.swap(f.vertices);
        out.indices.swap(f.indices);
        out.batches.swap(f.batches);
    } else {
        // Inner grids first, the frame last; a stable order keeps equal depths as they came.
        ordered_.clear();
        for (size_t i = 0; i < usedStreams_; ++i) ordered_.push_back(&streams_[i]);
        std::stable_sort(ordered_.begin(), ordered_.end(),
                         [](const Stream* a, const Stream* b) { return a->depth > b->depth; });
        for (Stream* s : ordered_) {
            if (s != &streams_[0] && s->target < 0) continue;  // a grid with nothing to show
            const auto v0 = uint32_t(out.vertices.size()), i0 = uint32_t(out.indices.size());
            out.vertices.insert(out.vertices.end(), s->vertices.begin(), s->vertices.end());
            out.indices.insert(out.indices.end(), s->indices.begin(), s->indices.end());
            for (DrawBatch b : s->batches) {
                if (b.indexCount == 0) continue;  // the place of a mesh that was not made
                b.firstVertex += v0;
                b.firstIndex += i0;
                b.target = s->target;
                out.batches.push_back(b);
            }
        }
    }
    out_ = nullptr;
}

DrawListBuilder::Stream& DrawListBuilder::streamFor(const Node* n) {
    if (grids_.empty()) return streams_[0];
    for (const Node* p = n->parent(); p; p = p->parent())
        for (const Grid& g : grids_)
            if (g.node == p) return streams_[size_t(g.stream)];
    return streams_[0];
}

Affine DrawListBuilder::worldOf(const Node* n) {
    const Node* parent = n->parent();
    if (parent != lastParent_) {
        lastParent_ = parent;
        lastParentWorld_ = parent ? parent->nodeToWorldTransform() : Affine::identity();
    }
    return lastParentWorld_ * n->nodeToParentTransform();
}

DrawVertex DrawListBuilder::vertex(Vec2 c, float u, float v, uint8_t r, uint8_t g, uint8_t b,
                                   uint8_t a) const {
    return {c.x * kx_, frame_.height - c.y * ky_, r, g, b, a, u, v};
}

bool DrawListBuilder::outside(const DrawVertex* v, size_t n) const {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    // A box with no area covers no pixel either.
    return x1 <= 0 || y1 <= 0 || x0 >= frame_.width || y0 >= frame_.height || x0 == x1 || y0 == y1;
}

DrawBatch& DrawListBuilder::batchFor(Stream& s, const TextureRef& tex, BlendFunc blend, uint32_t vertices) {
    if (!s.batches.empty()) {
        DrawBatch& last = s.batches.back();
        if (last.texture == tex && last.blend == blend && uint64_t(last.vertexCount) + vertices < 0x7fffffff)
            return last;
    }
    DrawBatch b;
    b.texture = tex;
    b.blend = blend;
    b.firstVertex = uint32_t(s.vertices.size());
    b.firstIndex = uint32_t(s.indices.size());
    s.batches.push_back(b);
    return s.batches.back();
}

void DrawListBuilder::quad(Stream& s, const TextureRef& tex, BlendFunc blend, const DrawVertex (&v)[4]) {
    DrawBatch& b = batchFor(s, tex, blend, 4);
    const uint32_t base = b.vertexCount;
    s.vertices.insert(s.vertices.end(), v, v + 4);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(base + i);
    b.vertexCount += 4;
    b.indexCount += 6;
}

// Narrows the box and the part of the picture it shows (fractions from the bottom-left) to what the
// image file keeps of a trimmed picture, the fractions becoming the kept rectangle's; false when
// none of it shows. A flipped picture shows its kept rectangle mirrored in the box.
bool DrawListBuilder::trim(std::string_view image, bool flipX, bool flipY, Rect& box, Rect& uv) const {
    const ImageTrim* t = assets_ ? assets_->findTrim(image) : nullptr;
    if (!t || (t->kept.size.width == t->size.width && t->kept.size.height == t->size.height)) return true;
    if (t->kept.size.width <= 0 || t->kept.size.height <= 0 || uv.size.width <= 0 || uv.size.height <= 0)
        return false;
    const float W = t->size.width, H = t->size.height;
    // The kept rectangle counts from the top-left; fractions from the bottom-left.
    float k0x = t->kept.minX() / W, k1x = t->kept.maxX() / W;
    float k0y = 1 - t->kept.maxY() / H, k1y = 1 - t->kept.minY() / H;
    if (flipX) std::tie(k0x, k1x) = std::pair(1 - k1x, 1 - k0x);
    if (flipY) std::tie(k0y, k1y) = std::pair(1 - k1y, 1 - k0y);
    const float u0 = std::max(uv.minX(), k0x), u1 = std::min(uv.maxX(), k1x);
    const float v0 = std::max(uv.minY(), k0y), v1 = std::min(uv.maxY(), k1y);
    if (u0 >= u1 || v0 >= v1) return false;
    const float sx = box.size.width / uv.size.width, sy = box.size.height / uv.size.height;
    box = {box.minX() + (u0 - uv.minX()) * sx, box.minY() + (v0 - uv.minY()) * sy, (u1 - u0) * sx,
           (v1 - v0) * sy};
    uv = {(u0 - k0x) / (k1x - k0x), (v0 - k0y) / (k1y - k0y), (u1 - u0) / (k1x - k0x), (v1 - v0) / (k1y - k0y)};
    return true;
}

void DrawListBuilder::picture(Stream& s, const Node& n, const TextureRef& tex, const Affine& world, Rect box,
                              Rect uv) {
    if (tex.kind == TextureKind::Image && !trim(tex.name, n.isFlippedX(), n.isFlippedY(), box, uv)) {
        ++out_->culled;
        return;
    }
    // Fractions of the picture count from its bottom-left; texture rows run top down.
    float u0 = uv.minX(), u1 = uv.maxX();
    float v0 = 1 - uv.minY(), v1 = 1 - uv.maxY();
    if (n.isFlippedX()) u0 = 1 - u0, u1 = 1 - u1;
    if (n.isFlippedY()) v0 = 1 - v0, v1 = 1 - v1;
    const Color3B c = n.getColor();
    const auto a = uint8_t(n.getOpacity());
    const DrawVertex v[4] = {
        vertex(world.apply({box.minX(), box.minY()}), u0, v0, c.r, c.g, c.b, a),
        vertex(world.apply({box.maxX(), box.minY()}), u1, v0, c.r, c.g, c.b, a),
        vertex(world.apply({box.maxX(), box.maxY()}), u1, v1, c.r, c.g, c.b, a),
        vertex(world.apply({box.minX(), box.maxY()}), u0, v1, c.r, c.g, c.b, a),
    };
    if (outside(v, 4)) {
        ++out_->culled;
        return;
    }
    ++out_->quads;
    quad(s, tex, {}, v);
}

void DrawListBuilder::particles(Stream& s, const Node& n, const Affine& world) {
    const auto& effect = static_cast<const ParticleEffect&>(n);
    if (effect.particles().empty()) return;
    const ParticleConfig& cfg = effect.config();
    const TextureRef tex = effect.textureKey() == cfg.textureFileName && !cfg.textureFileName.empty()
                               ? TextureRef{TextureKind::Image, effect.textureKey()}
                               : TextureRef{TextureKind::Embedded, effect.textureKey(), &effect};
    const BlendFunc blend{cfg.blendSource, cfg.blendDestination};
    // A trimmed picture: each particle's square narrowed as a sprite's box would be.
    Rect part{0, 0, 1, 1}, uv{0, 0, 1, 1};
    if (tex.kind == TextureKind::Image && !trim(tex.name, false, false, part, uv)) {
        ++out_->culled;
        return;
    }
    const float u0 = uv.minX(), u1 = uv.maxX(), v0 = 1 - uv.minY(), v1 = 1 - uv.maxY();
    const Color3B tint = n.getColor();
    const float opacity = float(n.getOpacity()) / 255.0f;
    size_t drawn = 0;
    for (const Particle& p : effect.particles()) {
        if (p.size <= 0) continue;
        const Vec2 centre = p.start + p.pos;
        const float h = p.size / 2;
        // Spun about its centre, clockwise like every rotation, inside the effect's own space.
        const Affine local = Affine::translate(centre.x, centre.y) * Affine::rotate(p.rotation);
        const Affine m = world * local;
        const uint8_t r = byte(p.color.r * float(tint.r) / 255.0f),
                      g = byte(p.color.g * float(tint.g) / 255.0f),
                      b = byte(p.color.b * float(tint.b) / 255.0f), a = byte(p.color.a * opacity);
        if (a == 0) continue;
        const float x0 = -h + part.minX() * 2 * h, x1 = -h + part.maxX() * 2 * h;
        const float y0 = -h + part.minY() * 2 * h, y1 = -h + part.maxY() * 2 * h;
        const DrawVertex v[4] = {
            vertex(m.apply({x0, y0}), u0, v0, r, g, b, a),
            vertex(m.apply({x1, y0}), u1, v0, r, g, b, a),
            vertex(m.apply({x1, y1}), u1, v1, r, g, b, a),
            vertex(m.apply({x0, y1}), u0, v1, r, g, b, a),
        };
        if (outside(v, 4)) continue;
        quad(s, tex, blend, v);
        ++drawn;
    }
    if (drawn)
        ++out_->quads;
    else
        ++out_->culled;
}

// Inner grids first, as their meshes are pictures of the grids around them. Each offscreen picture
// covers only the tiles its children touch, and a grid with nothing to show gets none.
void DrawListBuilder::finishGrids() {
    inner_.clear();
    for (Grid& g : grids_) inner_.push_back(&g);
    std::stable_sort(inner_.begin(), inner_.end(), [](const Grid* a, const Grid* b) { return a->depth > b->depth; });
    for (Grid* g : inner_) mesh(*g);
    // Targets are numbered in drawing order, which is the order of the grids.
    for (Grid& g : grids_) {
        Stream& s = streams_[size_t(g.stream)];
        if (s.target < 0) continue;
        s.target = int(out_->targets.size());
        out_->targets.push_back(g.area);
        streams_[size_t(g.parent)].batches[size_t(g.batch)].texture.target = s.target;
    }
}

void DrawListBuilder::mesh(Grid& grid) {
    Stream& own = streams_[size_t(grid.stream)];
    const GridNode& node = *grid.node;
    const int w = node.gridWidth(), h = node.gridHeight();
    const std::vector<float>& z = node.vertexZ();
    if (grid.parent < 0 || own.indices.empty() || w <= 0 || h <= 0 || z.size() != size_t(w + 1) * size_t(h + 1))
        return;
    const Size c = node.getContentSize();
    const auto row = uint32_t(w + 1);
    const uint32_t count = row * uint32_t(h + 1);

    // Where each vertex stands flat, in frame pixels, and what the children cover.
    scratch_.clear();
    for (int j = 0; j <= h; ++j)
        for (int i = 0; i <= w; ++i)
            scratch_.push_back(vertex(grid.world.apply({float(i) * c.width / float(w), float(j) * c.height / float(h)}),
                                      0, 0, 0, 0, 0, 0));
    // By the triangles, as an inner grid's mesh holds vertices of tiles it does not draw.
    float cx0 = frame_.width, cx1 = 0, cy0 = frame_.height, cy1 = 0;
    for (const DrawBatch& b : own.batches) {
        for (uint32_t k = 0; k < b.indexCount; ++k) {
            const DrawVertex& v = own.vertices[b.firstVertex + own.indices[b.firstIndex + k]];
            cx0 = std::min(cx0, v.x), cx1 = std::max(cx1, v.x);
            cy0 = std::min(cy0, v.y), cy1 = std::max(cy1, v.y);
        }
    }
    if (cx1 <= cx0 || cy1 <= cy0) return;
    // The tiles that hold any of it; the picture spans them, so every tile drawn samples inside it.
    tiles_.clear();
    float x0 = frame_.width, y0 = frame_.height, x1 = 0, y1 = 0;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const uint32_t v00 = uint32_t(j) * row + uint32_t(i);
            const DrawVertex* corner[4] = {&scratch_[v00], &scratch_[v00 + 1], &scratch_[v00 + row],
                                           &scratch_[v00 + row + 1]};
            float tx0 = corner[0]->x, tx1 = tx0, ty0 = corner[0]->y, ty1 = ty0;
            for (const DrawVertex* p : corner) {
                tx0 = std::min(tx0, p->x), tx1 = std::max(tx1, p->x);
                ty0 = std::min(ty0, p->y), ty1 = std::max(ty1, p->y);
            }
            if (tx1 <= cx0 || tx0 >= cx1 || ty1 <= cy0 || ty0 >= cy1) continue;
            tiles_.push_back(v00);
            x0 = std::min(x0, tx0), x1 = std::max(x1, tx1);
            y0 = std::min(y0, ty0), y1 = std::max(y1, ty1);
        }
    }
    // Whole pixels, inside the frame, as the frame-sized picture it replaces was.
    x0 = std::max(0.0f, std::floor(x0)), y0 = std::max(0.0f, std::floor(y0));
    x1 = std::min(frame_.width, std::ceil(x1)), y1 = std::min(frame_.height, std::ceil(y1));
    if (tiles_.empty() || x1 <= x0 || y1 <= y0) return;

    const auto o = uint8_t(node.getOpacity());
    const uint32_t first = uint32_t(scratch_.size());
    for (int j = 0; j <= h; ++j) {
        for (int i = 0; i <= w; ++i) {
            const DrawVertex& at = scratch_[size_t(j) * row + size_t(i)];
            const Vec2 flat = grid.world.apply({float(i) * c.width / float(w), float(j) * c.height / float(h)});
            const Vec2 seen = project(flat, z[size_t(j) * row + size_t(i)], kCanvasSize);
            scratch_.push_back(vertex(seen, (at.x - x0) / (x1 - x0), (at.y - y0) / (y1 - y0), o, o, o, o));
        }
    }
    if (outside(scratch_.data() + first, count)) {
        ++out_->culled;
        return;
    }

    Stream& s = streams_[size_t(grid.parent)];
    DrawBatch& b = s.batches[size_t(grid.batch)];
    b.blend = BlendFunc::premultiplied();
    b.firstVertex = uint32_t(s.vertices.size());
    b.firstIndex = uint32_t(s.indices.size());
    s.vertices.insert(s.vertices.end(), scratch_.begin() + first, scratch_.end());
    for (uint32_t v00 : tiles_) {
        const uint32_t v10 = v00 + 1, v01 = v00 + row, v11 = v01 + 1;
        for (uint32_t k : {v00, v10, v11, v00, v11, v01}) s.indices.push_back(k);
    }
    b.vertexCount = count;
    b.indexCount = uint32_t(tiles_.size() * 6);
    ++out_->quads;

    // The children are drawn into the picture where it stands.
    for (DrawVertex& v : own.vertices) v.x -= x0, v.y -= y0;
    own.target = 0;  // numbered once every grid is done
    grid.area = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

}  // namespace eng
