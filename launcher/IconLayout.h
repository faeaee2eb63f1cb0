#pragma once
#include <vector>

namespace pc {

// Where one icon goes: its container's position and scale.
struct IconPlacement {
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
};

// Lays out k icons on a W x H screen: one row for one or two ids, two rows otherwise
// (the first row on whole pixels, the second unrounded).
std::vector<IconPlacement> layoutIcons(int k, double W, double H);

}  // namespace pc
