#pragma once

namespace pc {

class DisplayObject;

// An element's size as drawn in its parent: its local bounds times its scale. Setting a
// size changes only the scale on that axis (and keeps a mirrored element mirrored).
class DisplaySize {
  public:
    // localBounds().w * |scaleX|.
    static double width(const DisplayObject& element);
    // localBounds().h * |scaleY|.
    static double height(const DisplayObject& element);
    // Sets scaleX so that width() == w; an element without width is left alone.
    static void setWidth(DisplayObject& element, double w);
    // Sets scaleY so that height() == h; an element without height is left alone.
    static void setHeight(DisplayObject& element, double h);
};

}  // namespace pc
