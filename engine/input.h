// Touches and keys as the screens see them, and the listeners that nodes own.
#pragma once

#include <functional>

#include "engine/geometry.h"

namespace eng {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;        // canvas coordinates, origin bottom-left
    Vec2 locationInView;  // view pixels, origin top-left
    Vec2 startLocation;   // canvas point where the touch began
    Vec2 getLocation() const { return location; }
    Vec2 getLocationInView() const { return locationInView; }
};

// One touch at a time: a second finger is ignored while the first is down.
class TouchListener {
public:
    std::function<bool(const Touch&)> onBegan;  // answers whether it claims the touch
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    // A swallowing listener that claims a touch keeps it from every listener behind it.
    bool swallow = false;

    Node* owner() const { return owner_; }

private:
    friend class Node;
    Node* owner_ = nullptr;
};

enum class KeyCode { Back, Other };

class KeyListener {
public:
    std::function<void(KeyCode)> onKeyReleased;

    Node* owner() const { return owner_; }

private:
    friend class Node;
    Node* owner_ = nullptr;
};

}  // namespace eng
