// Recorded frames and the stand-in nodes that let the game's renderer draw them again.
#include "platform/bench/recorded_frame.h"

#include "engine/assets.h"
#include "engine/label.h"
#include "engine/particle.h"

namespace bench {

// Turns a live draw list into a frame that outlives its scene, and back again. add gives each
// distinct picture or text one index, which record stores in the batches in place of node
// pointers. StandIns then makes nodes for the finished table, and toList uses the same indices to
// point batches at them.
int TextureTable::add(const eng::TextureRef& ref) {
    if (ref.kind == eng::TextureKind::Target) return -1;
    TextureSource s;
    s.kind = ref.kind;
    // The kind leads the key, so a picture file and an embedded picture of the same name remain
    // separate sources.
    key_.assign(1, char('0' + int(ref.kind)));
    if (ref.kind == eng::TextureKind::Text) {
        const auto* label = static_cast<const eng::Label*>(ref.node);
        s.name = label->font();
        s.text = label->getString();
        s.fontSize = label->fontSize();
        // The size is part of the key, so one text at 12 and at 24 makes two sources. The
        // separator keeps the font, size and text from running together.
        key_ += s.name + '\x1f' + std::to_string(s.fontSize) + '\x1f' + s.text;
    } else {
        s.name = ref.name;
        key_ += s.name;
    }
    // The index is the table's size before the push: the third distinct source gets 2, and adding
    // it again finds that 2 and pushes nothing.
    const auto [it, added] = index_.emplace(key_, int(sources_.size()));
    if (added) sources_.push_back(std::move(s));
    return it->second;
}

// Copies the whole list, so the caller may reuse it at once. The engine time stays 0 for the
// caller to fill in.
RecordedFrame record(const eng::DrawList& list, TextureTable& table) {
    RecordedFrame f;
    f.vertices = list.vertices;
    f.indices = list.indices;
    f.targets = list.targets;
    f.frame = list.frame;
    f.batches.reserve(list.batches.size());
    for (const eng::DrawBatch& b : list.batches)
        f.batches.push_back({table.add(b.texture), b.texture.target, b.target, b.blend, b.firstVertex,
                             b.vertexCount, b.firstIndex, b.indexCount});
    return f;
}

// Keeps a reference to the table, which must outlive this object. Nodes are made only here, so a
// source added to the table later would have none.
StandIns::StandIns(const TextureTable& table) : table_(table) {
    for (const TextureSource& s : table.sources()) {
        std::unique_ptr<eng::Node> n;
        if (s.kind == eng::TextureKind::Text) {
            n = std::make_unique<eng::Label>(s.text, s.name, s.fontSize);
        } else if (s.kind == eng::TextureKind::Embedded) {
            // Its key is the effect's file; one that cannot be read again is drawn on neither side.
            try {
                n = eng::ParticleEffect::create(s.name);
            } catch (const eng::AssetError&) {
            }
        }
        // Picture files and failed effects push null, keeping nodes_ index for index with the
        // sources.
        nodes_.push_back(std::move(n));
    }
}

StandIns::~StandIns() = default;

const eng::ParticleEffect* StandIns::effect(int source) const {
    // nodes_ holds labels too, so the kind is checked before the cast. The result is still null
    // for an effect that failed to load.
    if (table_.sources()[size_t(source)].kind != eng::TextureKind::Embedded) return nullptr;
    return static_cast<const eng::ParticleEffect*>(nodes_[size_t(source)].get());
}

void StandIns::toList(const RecordedFrame& f, eng::DrawList& out) const {
    out.clear();
    out.frame = f.frame;
    out.vertices = f.vertices;
    out.indices = f.indices;
    out.targets = f.targets;
    for (const RecordedFrame::Batch& b : f.batches) {
        eng::DrawBatch d;
        d.blend = b.blend;
        d.target = b.target;
        d.firstVertex = b.firstVertex;
        d.vertexCount = b.vertexCount;
        d.firstIndex = b.firstIndex;
        d.indexCount = b.indexCount;
        if (b.source < 0) {
            d.texture.kind = eng::TextureKind::Target;
            d.texture.target = b.sampled;
        } else {
            const TextureSource& s = table_.sources()[size_t(b.source)];
            d.texture.kind = s.kind;
            d.texture.node = nodes_[size_t(b.source)].get();
            if (s.kind != eng::TextureKind::Text) d.texture.name = s.name;
            // Only the batch is dropped; its vertices and indices stay, so the offsets of later
            // batches still hold.
            if (s.kind != eng::TextureKind::Image && !d.texture.node) continue;
        }
        out.batches.push_back(d);
    }
}

}  // namespace bench
