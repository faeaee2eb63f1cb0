#pragma once
#include <string>

#include "engine/color/ColorMatrix.h"
#include "engine/events/Event.h"

namespace pc {

class DisplayObject;
class Hover;

// The shared button conventions.
class Controls {
  public:
    // Armed, takes taps, taps on its parts count for it, and hover enlarge when given.
    static void arm(DisplayObject& element, Hover* hover);
    // The same for an element that may be missing (then nothing happens).
    static void arm(DisplayObject* element, Hover* hover) {
        if (element) arm(*element, hover);
    }
    // Whether `e`'s target is the element `name` and armed: a tap counts only then.
    static bool armedTarget(const Event& e, const std::string& name);
    // Disarmed and taking no taps.
    static void disarm(DisplayObject& element);
    // The grey-out filter: colour adjust brightness 0, contrast -60, saturation -80, hue -60.
    static ColorMatrix greyFilter();
};

}  // namespace pc
