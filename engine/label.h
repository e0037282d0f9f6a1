// A line of text in a TrueType font. The desktop renderer makes the text's texture once per
// change of text; here it is only data and an estimated or measured size.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {

class Label : public Node {
public:
    static std::unique_ptr<Label> createWithTTF(const std::string& text, const std::string& font, float size);
    Label(const std::string& text, const std::string& font, float size);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& font() const { return font_; }
    float fontSize() const { return size_; }
    void setTextColor(Color3B c) { setColor(c); }
    // Increases on every change of text, so a renderer knows when to remake its texture.
    unsigned revision() const { return revision_; }

private:
    void measure();
    std::string text_;
    std::string font_;
    float size_;
    unsigned revision_ = 0;
};

}  // namespace eng
