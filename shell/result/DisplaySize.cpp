/*
 * Converts between an element's drawn size and its scale, one axis at a time, leaving the local
 * bounds as they are.
 */
#include "shell/result/DisplaySize.h"

#include <cmath>

#include "engine/display/DisplayObject.h"

namespace pc {

double DisplaySize::width(const DisplayObject& e) {
    return e.localBounds().w * std::fabs(e.scaleX());
}

double DisplaySize::height(const DisplayObject& e) {
    return e.localBounds().h * std::fabs(e.scaleY());
}

void DisplaySize::setWidth(DisplayObject& e, double w) {
    double local = e.localBounds().w;
    // Written as a negation so that NaN is turned away along with zero, before the division.
    if (!(local > 0)) return;
    // Local width 200 at scale -0.5, set to 50, gives -0.25: the sign survives.
    e.setScaleX(std::copysign(w / local, e.scaleX()));
}

void DisplaySize::setHeight(DisplayObject& e, double h) {
    double local = e.localBounds().h;
    if (!(local > 0)) return;
    e.setScaleY(std::copysign(h / local, e.scaleY()));
}

}  // namespace pc
