#pragma once
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/library/Library.h"

namespace pc {

// A leaf showing one library drawing. Hit areas (hitOnly drawings) take taps and count
// in bounds but are never drawn.
class Shape : public DisplayObject {
  public:
    // `drawing` must stay alive as long as the shape (an aliasing pointer into the library).
    explicit Shape(std::shared_ptr<const Drawing> drawing)
        : DisplayObject(Kind::Shape), drawing_(std::move(drawing)) {}

    const Drawing* drawing() const { return drawing_.get(); }
    Rect localBounds() const override { return drawing_ ? drawing_->bounds : Rect{}; }
    bool coversLocal(Point p) const override { return drawing_ && drawing_->covers(p); }

  private:
    std::shared_ptr<const Drawing> drawing_;
};

}  // namespace pc
