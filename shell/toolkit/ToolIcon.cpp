/*
 * Sets a panel icon's frame and armed state together: makeAvailable arms it, pickUp and reset
 * disarm it.
 */
#include "shell/toolkit/ToolIcon.h"

#include "engine/display/Clip.h"
#include "shell/controls/Controls.h"
#include "shell/controls/Hover.h"

namespace pc {

void ToolIcon::makeAvailable(Clip& icon, Hover* hover) {
    icon.gotoAndStop(2);
    Controls::arm(icon, hover);
}

void ToolIcon::pickUp(Clip& icon, Hover* removeHoverFrom, int inHandFrame) {
    icon.setArmed(false);
    icon.gotoAndStop(inHandFrame);
    if (removeHoverFrom) removeHoverFrom->detach(icon);
}

// Detaches no hover; pickUp does that, when given one.
void ToolIcon::reset(Clip& icon) {
    icon.gotoAndStop(1);
    icon.setArmed(false);
}

}  // namespace pc
