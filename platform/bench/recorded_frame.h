// A frame's draw list kept after its scene is gone, its textures named in a table, so that the
// window bench can draw it again through the game's renderer and through a bare SDL loop alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"

namespace eng {
class Node;
class ParticleEffect;
}  // namespace eng

namespace bench {

// What a batch draws from: a picture file, a particle effect's own picture, or a label's text.
struct TextureSource {
    eng::TextureKind kind = eng::TextureKind::Image;
    std::string name;  // the file, the effect's key, or for a text its font
    std::string text;
    float fontSize = 0;
};

class TextureTable {
public:
    // The source's index; -1 for an offscreen picture, which is not a source.
    int add(const eng::TextureRef& ref);
    const std::vector<TextureSource>& sources() const { return sources_; }

private:
    std::vector<TextureSource> sources_;
    std::unordered_map<std::string, int> index_;
    std::string key_;
};

struct RecordedFrame {
    struct Batch {
        int source = -1;   // into the table, -1 for an offscreen picture
        int sampled = -1;  // the offscreen picture it draws from
        int target = -1;   // where it draws: -1 the frame
        eng::BlendFunc blend;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    std::vector<eng::DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    std::vector<eng::DrawTarget> targets;
    eng::Size frame;
    // CPU seconds of the engine's own part of the frame in the game run: the scene's step and its
    // draw list, on the main thread.
    double engine = 0;
};

RecordedFrame record(const eng::DrawList& list, TextureTable& table);

// The labels and particle effects the game's renderer reads texts and pictures from, made again
// from the table. Nodes belong to the engine current when they are made: these must go before it.
class StandIns {
public:
    explicit StandIns(const TextureTable& table);
    ~StandIns();
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

    // The frame as the list the game's renderer draws; null where an effect could not be made.
    void toList(const RecordedFrame& f, eng::DrawList& out) const;
    const eng::ParticleEffect* effect(int source) const;

private:
    const TextureTable& table_;
    std::vector<std::unique_ptr<eng::Node>> nodes_;  // one a source, null for picture files
};

}  // namespace bench
