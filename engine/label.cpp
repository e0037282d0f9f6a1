// Labels: text, font and a size measured by the runtime or estimated from the font size.
#include "engine/label.h"

#include <algorithm>

#include "engine/engine.h"

namespace eng {

std::unique_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& font, float size) {
    return std::make_unique<Label>(text, font, size);
}

Label::Label(const std::string& text, const std::string& font, float size)
    : text_(text), font_(font), size_(size) {
    measure();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    ++revision_;
    measure();
}

void Label::measure() {
    if (hasEngine() && engine().textMeasurer()) {
        setContentSize(engine().textMeasurer()->measure(text_, font_, size_));
        return;
    }
    // Estimate: characters (not UTF-8 bytes) per line, lines by newline.
    size_t longest = 0, current = 0, lines = 1;
    for (unsigned char c : text_) {
        if (c == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
        } else if ((c & 0xc0) != 0x80) {
            ++current;
        }
    }
    longest = std::max(longest, current);
    setContentSize({0.55f * size_ * static_cast<float>(longest), size_ * 1.2f * static_cast<float>(lines)});
}

}  // namespace eng
