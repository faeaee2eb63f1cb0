/*
 * Places icons from left to right by computing a position and a scale for each index. Three
 * formulas cover one or two icons, even counts and odd counts. Two separate cursors run through
 * the loop, cx for the first row and Lx for the second.
 */
#include "launcher/IconLayout.h"

#include <cmath>

namespace pc {

namespace {
constexpr double kImage = 512;  // design size of an icon picture
}

std::vector<IconPlacement> layoutIcons(int k, double W, double H) {
    std::vector<IconPlacement> out;
    if (k <= 0) return out;
    const int half = k / 2;  // whole half
    double Lx = 0.1 * W / (half + 1);
    double Ly = 0.25 * H;
    // Only cx is truncated here; Lx keeps its fraction and stays at the left margin until the
    // second row begins.
    double cx = std::trunc(Lx), cy = std::trunc(Ly);

    for (int i = 0; i < k; ++i) {
        IconPlacement p;
        if (k < 3) {
            p.scaleX = 2 * 0.95 * W / ((2.0 * half + 2) * kImage);
            p.scaleY = 0.66 * H / kImage;
            // With W = 1000 a single icon starts at 100 - 80 = 20 and is 950 wide.
            p.x = k == 1 ? cx - 2 * 0.1 * W / (k / 2.0 + 2) : cx - 0.1 * W / (half + 2);
            p.y = cy;
            cx = std::trunc(cx + 2 * 0.9 * W / (k + 2) + 0.1 * W / (half + 2));
        } else if (k % 2 == 0) {
            p.scaleX = 2 * 0.95 * W / (k * kImage);
            p.scaleY = 0.33 * H / kImage;
            if (i < k / 2) {
                p.x = cx;
                p.y = cy;
                cx = std::trunc(cx + 2 * 0.9 * W / k + 0.1 * W / (half + 1));
            } else {
                p.x = Lx;
                p.y = Ly + 0.36 * H;
                Lx = Lx + 2 * 0.9 * W / k + 0.1 * W / (half + 1);
            }
        } else {
            p.scaleY = 0.33 * H / kImage;
            // The odd icon goes to the first row: k = 3 gives indexes 0 and 1 here and index 2
            // below.
            if (i < k / 2.0) {
                p.scaleX = 2 * 0.9 * W / ((k + 1) * kImage);
                p.x = cx;
                p.y = cy;
                cx = std::trunc(cx + 2 * 0.9 * W / (k + 1) + 0.1 * W / (half + 2));
            } else {
                p.scaleX = 0.95 * W / ((half + 1) * kImage);
                p.x = Lx + 0.9 * W / (k + 1);
                p.y = Ly + 0.36 * H;
                Lx = Lx + 2 * 0.9 * W / (k + 1) + 0.1 * W / (half + 1);
            }
        }
        out.push_back(p);
    }
    return out;
}

}  // namespace pc
