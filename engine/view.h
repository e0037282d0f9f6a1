// The view: the drawable frame in pixels and the design resolution stretched onto it.
#pragma once

#include <string>

#include "engine/geometry.h"

namespace eng {

enum class ResolutionPolicy { ExactFit };

class View {
public:
    View(std::string name, Size frameSizePixels) : name_(std::move(name)), frame_(frameSizePixels) {}

    const std::string& name() const { return name_; }
    Size frameSize() const { return frame_; }
    // The runtime calls this when the window is resized; the design resolution keeps applying.
    void setFrameSize(Size s) { frame_ = s; }

    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    bool hasDesignResolution() const { return hasDesign_; }
    Size designSize() const { return design_; }

    // Canvas-to-frame stretch, kx = frame width / design width, ky likewise (1 before a design
    // resolution is set).
    float scaleX() const;
    float scaleY() const;

    // View pixels (origin top-left, y down) to canvas points (origin bottom-left, y up) and back.
    Vec2 viewToCanvas(Vec2 v) const;
    Vec2 canvasToView(Vec2 c) const;

    // What "window size" answers: the frame before a design resolution is set, the design after.
    Size windowSize() const { return hasDesign_ ? design_ : frame_; }

private:
    std::string name_;
    Size frame_;
    Size design_;
    bool hasDesign_ = false;
};

}  // namespace eng
