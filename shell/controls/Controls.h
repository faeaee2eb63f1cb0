#pragma once
#include "engine/color/ColorMatrix.h"

namespace pc {

class DisplayObject;
class Hover;

// The shared button conventions.
class Controls {
  public:
    // Armed, takes taps, taps on its parts count for it, and hover enlarge when given.
    static void arm(DisplayObject& element, Hover* hover);
    // Disarmed and taking no taps.
    static void disarm(DisplayObject& element);
    // The grey-out filter: colour adjust brightness 0, contrast -60, saturation -80, hue -60.
    static ColorMatrix greyFilter();
};

}  // namespace pc
