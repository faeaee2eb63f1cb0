/*
 * Sizes a text's box; without a set width, ten bytes at size 24 give 132.
 */
#include "engine/display/TextField.h"

namespace pc {

Rect TextField::localBounds() const {
    double w = width_ > 0 ? width_ : static_cast<double>(text_.size()) * size_ * 0.55;
    return {0, 0, w, size_ * 1.2};
}

}  // namespace pc
