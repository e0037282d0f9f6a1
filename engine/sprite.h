// A picture from an image file, sized to the image.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {

class Sprite : public Node {
public:
    // Throws AssetError naming the file when it is missing or unreadable.
    static std::unique_ptr<Sprite> create(const std::string& file);
    explicit Sprite(const std::string& file);

    // Keeps the content size and scale, so a replacement picture fills the old box.
    void setTexture(const std::string& file);
    const std::string& texture() const { return file_; }
    std::string_view imageName() const override { return file_; }

private:
    std::string file_;
};

}  // namespace eng
