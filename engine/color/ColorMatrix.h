#pragma once
#include <array>

#include "engine/color/ColorTransform.h"

namespace pc {

// 4 x 5 colour matrix on RGBA channels in 0..1: out[i] = sum_j m[i*5+j] * in[j] + m[i*5+4].
struct ColorMatrix {
    std::array<double, 20> m{1, 0, 0, 0, 0,  //
                             0, 1, 0, 0, 0,  //
                             0, 0, 1, 0, 0,  //
                             0, 0, 0, 1, 0};

    static ColorMatrix identity() { return {}; }
    bool isIdentity() const { return m == ColorMatrix{}.m; }
    static ColorMatrix fromTransform(const ColorTransform& t) {
        ColorMatrix r;
        for (int i = 0; i < 4; ++i) {
            r.m[i * 5 + i] = t.mul[i];
            r.m[i * 5 + 4] = t.add[i];
        }
        return r;
    }
    // (this ∘ o): apply o first, then this.
    ColorMatrix after(const ColorMatrix& o) const {
        ColorMatrix r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 5; ++j) {
                double v = 0;
                for (int k = 0; k < 4; ++k) v += m[i * 5 + k] * o.m[k * 5 + j];
                if (j == 4) v += m[i * 5 + 4];
                r.m[i * 5 + j] = v;
            }
        }
        return r;
    }
    // Applies the matrix to one RGBA colour (0..1), clamping the result.
    std::array<double, 4> apply(const std::array<double, 4>& c) const {
        std::array<double, 4> out{};
        for (int i = 0; i < 4; ++i) {
            double v = m[i * 5 + 4];
            for (int k = 0; k < 4; ++k) v += m[i * 5 + k] * c[k];
            out[i] = v < 0 ? 0 : (v > 1 ? 1 : v);
        }
        return out;
    }
};

}  // namespace pc
