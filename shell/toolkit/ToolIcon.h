#pragma once

namespace pc {

class Clip;
class Hover;

// Tool icons in a screen's panel: frame 1 idle, 2 available (armed, takes taps, taps on its
// parts count for it, hover enlarge), 3 in hand or used.
class ToolIcon {
  public:
    static void makeAvailable(Clip& icon, Hover* hover);
    // Disarms the icon, shows its in-hand frame and, when given, takes its hover enlarge off.
    static void pickUp(Clip& icon, Hover* removeHoverFrom, int inHandFrame = 3);
    // Back to idle: frame 1, disarmed.
    static void reset(Clip& icon);
};

}  // namespace pc
