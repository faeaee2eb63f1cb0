/*
 * Sets the flags that turn an element into a button or switch it off; tap handlers ask
 * armedTarget() before they act.
 */
#include "shell/controls/Controls.h"

#include "engine/color/ColorAdjust.h"
#include "engine/display/DisplayObject.h"
#include "shell/controls/Hover.h"

namespace pc {

void Controls::arm(DisplayObject& element, Hover* hover) {
    element.setArmed(true);
    element.setTakesTaps(true);
    element.setTapsOnParts(true);
    if (hover) hover->attach(element);
}

bool Controls::armedTarget(const Event& e, const std::string& name) {
    return e.target && e.target->name() == name && e.target->armed();
}

// The tapsOnParts flag and a hover attached by arm() are left as they were.
void Controls::disarm(DisplayObject& element) {
    element.setArmed(false);
    element.setTakesTaps(false);
}

ColorMatrix Controls::greyFilter() {
    return colorAdjust(0, -60, -80, -60);
}

}  // namespace pc
