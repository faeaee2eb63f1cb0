#pragma once
#include <array>

namespace pc {

// Per-channel multiply and add (RGBA, channels 0..1), as set on a timeline span:
// tint, brightness and alpha are all expressed this way.
struct ColorTransform {
    std::array<double, 4> mul{1, 1, 1, 1};
    std::array<double, 4> add{0, 0, 0, 0};

    bool isIdentity() const {
        return mul == std::array<double, 4>{1, 1, 1, 1} && add == std::array<double, 4>{0, 0, 0, 0};
    }
    // Tint: mix colour (r, g, b in 0..1) in by amount 0..1.
    static ColorTransform tint(double r, double g, double b, double amount) {
        ColorTransform t;
        for (int i = 0; i < 3; ++i) t.mul[i] = 1 - amount;
        t.add = {r * amount, g * amount, b * amount, 0};
        return t;
    }
    // Brightness -1 (black) .. 0 .. 1 (white).
    static ColorTransform brightness(double v) {
        ColorTransform t;
        double m = 1 - (v < 0 ? -v : v);
        for (int i = 0; i < 3; ++i) {
            t.mul[i] = m;
            t.add[i] = v > 0 ? v : 0;
        }
        return t;
    }
    // Applied after o: (this ∘ o)(c) = this(o(c)).
    ColorTransform after(const ColorTransform& o) const {
        ColorTransform r;
        for (int i = 0; i < 4; ++i) {
            r.mul[i] = mul[i] * o.mul[i];
            r.add[i] = mul[i] * o.add[i] + add[i];
        }
        return r;
    }
    // Linear blend between two transforms, t in 0..1 (used by tweened spans).
    static ColorTransform lerp(const ColorTransform& a, const ColorTransform& b, double t) {
        ColorTransform r;
        for (int i = 0; i < 4; ++i) {
            r.mul[i] = a.mul[i] + (b.mul[i] - a.mul[i]) * t;
            r.add[i] = a.add[i] + (b.add[i] - a.add[i]) * t;
        }
        return r;
    }
};

}  // namespace pc
