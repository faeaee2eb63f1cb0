#pragma once
#include <string>

#include "engine/display/DisplayObject.h"

namespace pc {

// A leaf showing one run of text (scores), origin at the text's top-left.
class TextField : public DisplayObject {
  public:
    TextField() : DisplayObject(Kind::Text) {}
    const std::string& text() const { return text_; }
    void setText(std::string t) {
        if (t.size() != text_.size()) boundsChanged();
        text_ = std::move(t);
    }
    double size() const { return size_; }
    void setSize(double s) {
        if (s != size_) boundsChanged();
        size_ = s;
    }
    unsigned rgba() const { return rgba_; }
    void setRgba(unsigned c) { rgba_ = c; }
    // Box width for alignment; 0 = no box.
    double width() const { return width_; }
    void setWidth(double w) {
        if (w != width_) boundsChanged();
        width_ = w;
    }
    enum class Align { Left = 0, Centre = 1, Right = 2 };
    Align align() const { return align_; }
    void setAlign(Align a) { align_ = a; }

    // The box, or without one an estimate from the text's length (0.55 em per character).
    Rect localBounds() const override;
    bool coversLocal(Point p) const override { return localBounds().contains(p); }

  private:
    std::string text_;
    double size_ = 24;
    unsigned rgba_ = 0x3a2618ff;
    double width_ = 0;
    Align align_ = Align::Left;
};

}  // namespace pc
