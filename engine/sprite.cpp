// Sprites: a node the size of its picture.
#include "engine/sprite.h"

#include <stdexcept>

#include "engine/engine.h"

namespace eng {

namespace {
Size imageSizeOf(const Node& n, const std::string& file) {
    if (file.empty()) return {};
    if (!n.hasEngine()) throw AssetError("no engine to load " + file);
    return n.engine().assets().imageSize(file);
}
}  // namespace

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    return std::make_unique<Sprite>(file);
}

Sprite::Sprite(const std::string& file) : file_(file) {
    contentSize_ = imageSizeOf(*this, file);
}

void Sprite::setTexture(const std::string& file) {
    imageSizeOf(*this, file);  // the same check as at creation: the file must be a readable image
    file_ = file;
}

}  // namespace eng
