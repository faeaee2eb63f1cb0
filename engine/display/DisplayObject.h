#pragma once
// CONTRACT SKELETON: the display helper completes this class (children, flags, events,
// bounds, hit testing). The accessors below are relied on by tweens and transitions
// and keep these exact signatures.
#include <string>

#include "engine/color/ColorTransform.h"
#include "engine/geom/Geometry.h"

namespace pc {

class DisplayObject {
public:
    virtual ~DisplayObject() = default;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    const ColorTransform& colorTransform() const { return color_; }

    void setX(double v) { x_ = v; }
    void setY(double v) { y_ = v; }
    void setScaleX(double v) { scaleX_ = v; }
    void setScaleY(double v) { scaleY_ = v; }
    void setRotation(double v) { rotation_ = v; }
    void setAlpha(double v) { alpha_ = v; }
    void setVisible(bool v) { visible_ = v; }
    void setColorTransform(const ColorTransform& c) { color_ = c; }

    // Bounds of the content (own drawing and all children) in the object's own coordinates.
    virtual Rect localBounds() const { return {}; }

protected:
    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    ColorTransform color_;
};

}  // namespace pc
