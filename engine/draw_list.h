// What a frame draws, as textured triangles in frame pixels, grouped into batches that a renderer
// sends one call each. Built from the running scene; knows nothing about the graphics library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace eng {

class Assets;
class Node;
class View;
class GridNode;

// Laid out like the geometry vertex of the desktop's graphics library (position, RGBA bytes,
// texture coordinates with v down), so a renderer can hand the array over as it is.
struct DrawVertex {
    float x = 0, y = 0;  // frame pixels, origin top-left, y down
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

enum class TextureKind : uint8_t {
    Image,     // an image file of the asset folder: name
    Embedded,  // a particle effect's own image: name is its key, node the ParticleEffect
    Text,      // a label's text: node is the Label (its text, font and size make the texture)
    Target,    // an offscreen picture drawn earlier in the same list: target is its index
};

// Refers into the scene, so a list is only good until the scene changes.
struct TextureRef {
    TextureKind kind = TextureKind::Image;
    std::string_view name;
    const Node* node = nullptr;
    int target = -1;

    bool operator==(const TextureRef& o) const {
        if (kind != o.kind) return false;
        switch (kind) {
            case TextureKind::Image:
                return name == o.name;
            case TextureKind::Embedded:
                return name == o.name;
            case TextureKind::Text:
                return node == o.node;
            case TextureKind::Target:
                return target == o.target;
        }
        return false;
    }
};

// Blend factors as the particle files give them (GL constants: 0 zero, 1 one, 768/769 source
// colour, 770/771 source alpha, 772/773 destination alpha, 774/775 destination colour).
struct BlendFunc {
    int src = 770;
    int dst = 771;
    // How offscreen pictures are laid over the frame: they already carry alpha in their colour.
    static constexpr BlendFunc premultiplied() { return {1, 771}; }
    constexpr bool operator==(const BlendFunc&) const = default;
};

// One draw call: indices are relative to firstVertex.
struct DrawBatch {
    TextureRef texture;
    BlendFunc blend;
    int target = -1;  // -1 the frame, otherwise an offscreen picture
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
};

// An offscreen picture: what a waving grid holds, over the part of the frame it covers. Its
// batches' vertices are in its own pixels, from that part's top-left.
struct DrawTarget {
    int x = 0, y = 0;  // where it stands on the frame, pixels from the top-left
    int width = 0, height = 0;
};

struct DrawList {
    Size frame;  // pixels
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch> batches;   // in drawing order; a target is complete before it is used
    std::vector<DrawTarget> targets;  // offscreen pictures, cleared transparent before drawing
    // Counters of the last build.
    size_t quads = 0;   // pictures placed (a mesh counts once)
    size_t culled = 0;  // pictures left out because they fall wholly outside the frame

    void clear();
    // Whether a picture (an image file or a particle's own texture) is drawn by this list.
    bool showsPicture(std::string_view name) const;
};

// The pictures a tree may draw, shown now or not (sprites, progress bars, particles): what a
// renderer can decode before they show, and keeps while their screen runs. Appended to `out`,
// each once; the views stay valid while the nodes keep their pictures.
void picturesOf(const Node& root, std::vector<std::string_view>& out);

// Which decoded pictures a renderer keeps, told once a frame with the list it draws. On a new
// screen's first frame every picture that frame neither shows nor holds in its tree is the last
// screen's and goes; while a screen runs, one it has not shown for two seconds and no longer holds
// (a design swapped for another) goes too. One drawn later is decoded again.
class PictureLifetime {
public:
    template <class Pictures, class Release>
    void update(const Node& screen, const DrawList& shown, Pictures& pictures, Release release) {
        const uint64_t unshownFrames = sweep(screen, shown);
        if (!unshownFrames) return;
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (keeps(it->first, unshownFrames)) {
                ++it;
            } else {
                forget(it->first);
                release(it->second);
                it = pictures.erase(it);
            }
        }
    }

    static constexpr uint64_t kIdleFrames = 120;
    static constexpr uint64_t kSweepEvery = 30;

private:
    // Notes what the frame shows; when pictures are to be looked over now, how many frames one
    // may have gone unshown and stay (1 on a new screen), else 0.
    uint64_t sweep(const Node& screen, const DrawList& shown);
    bool keeps(std::string_view name, uint64_t unshownFrames) const;
    void forget(std::string_view name);

    const Node* screen_ = nullptr;  // the scene of the last frame
    uint64_t frame_ = 0;
    std::vector<std::string_view> held_;
    std::map<std::string, uint64_t, std::less<>> lastShown_;
};

// Builds the list for a scene seen through a view. Keeps its buffers between frames, so a
// steady scene builds without allocating.
class DrawListBuilder {
public:
    void build(Node& root, const View& view, DrawList& out);
    // Without a view: canvas points are frame pixels.
    void build(Node& root, Size frame, float scaleX, float scaleY, DrawList& out);

    // Where a point of the canvas at depth z (towards the eye) appears on the canvas: a 60 degree
    // vertical field of view from an eye in front of the canvas centre, so z = 0 is the canvas.
    static Vec2 project(Vec2 canvasPoint, float z, Size canvas);

private:
    struct Stream {
        int target = -1;
        int depth = 0;  // nesting of grids, so inner pictures are drawn first
        std::vector<DrawVertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<DrawBatch> batches;
    };
    struct Grid {
        const GridNode* node = nullptr;
        int stream = 0;
        int depth = 1;
        int parent = -1, batch = -1;  // the stream and batch its mesh goes in, once it is reached
        Affine world;
        DrawTarget area;
    };

    Stream& streamFor(const Node* n);
    void quad(Stream& s, const TextureRef& tex, BlendFunc blend, const DrawVertex (&v)[4]);
    DrawBatch& batchFor(Stream& s, const TextureRef& tex, BlendFunc blend, uint32_t vertices);
    bool trim(std::string_view image, bool flipX, bool flipY, Rect& box, Rect& uv) const;
    void picture(Stream& s, const Node& n, const TextureRef& tex, const Affine& world, Rect box, Rect uv);
    void particles(Stream& s, const Node& n, const Affine& world);
    void finishGrids();
    void mesh(Grid& g);
    DrawVertex vertex(Vec2 canvas, float u, float v, uint8_t r, uint8_t g, uint8_t b, uint8_t a) const;
    bool outside(const DrawVertex* v, size_t n) const;
    Affine worldOf(const Node* n);

    Size frame_;
    float kx_ = 1, ky_ = 1;
    const Assets* assets_ = nullptr;
    std::vector<Node*> order_;
    std::vector<Stream> streams_;
    size_t usedStreams_ = 0;
    std::vector<Grid> grids_;
    std::vector<DrawVertex> scratch_;
    std::vector<uint32_t> tiles_;
    std::vector<Grid*> inner_;
    std::vector<Stream*> ordered_;
    DrawList* out_ = nullptr;
    const Node* lastParent_ = nullptr;
    Affine lastParentWorld_;
};

}  // namespace eng
