/*
 * Folds four picture settings into a single colour matrix. Each setting is limited first, then a
 * non-zero one becomes its own RGB matrix, which is multiplied onto the result so far. Nothing is
 * clamped between steps, so a channel pushed above 1 by brightness can be brought back by
 * contrast.
 */
#include "engine/color/ColorAdjust.h"

#include <algorithm>
#include <cmath>

namespace pc {

namespace {

double clampSetting(double v, double limit) {
    // Tested first because comparisons with NaN are false, so clamp would pass it through.
    if (std::isnan(v)) return 0;
    return std::clamp(v, -limit, limit);
}

// A matrix acting on RGB only, with an offset per channel.
ColorMatrix rgb(const double (&m)[3][3], double offset) {
    // Starts as identity, so the alpha row and the alpha column keep their defaults.
    ColorMatrix r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) r.m[i * 5 + j] = m[i][j];
        r.m[i * 5 + 4] = offset;
    }
    return r;
}

ColorMatrix brightnessMatrix(double b) {
    const double id[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    return rgb(id, b / 255.0);
}

ColorMatrix contrastMatrix(double c) {
    double k = c <= 0 ? 1 + c / 100 : std::pow(10.0, c / 100);
    const double m[3][3] = {{k, 0, 0}, {0, k, 0}, {0, 0, k}};
    // Keeps mid-grey fixed: k = 10 gives offset -4.5, and 0.5 * 10 - 4.5 = 0.5.
    return rgb(m, 0.5 * (1 - k));
}

ColorMatrix saturationMatrix(double s) {
    double x = s <= 0 ? 1 + s / 100 : 1 + 3 * s / 100;
    const double lr = 0.3086, lg = 0.6094, lb = 0.0820;
    // The weights sum to 1, so each row does too and greys stay unchanged.
    const double m[3][3] = {{lr * (1 - x) + x, lg * (1 - x), lb * (1 - x)},
                            {lr * (1 - x), lg * (1 - x) + x, lb * (1 - x)},
                            {lr * (1 - x), lg * (1 - x), lb * (1 - x) + x}};
    return rgb(m, 0);
}

ColorMatrix hueMatrix(double degrees) {
    double a = degrees * M_PI / 180;
    double cs = std::cos(a), sn = std::sin(a);
    const double lr = 0.213, lg = 0.715, lb = 0.072;
    const double m[3][3] = {
        {lr + cs * (1 - lr) - sn * lr, lg - cs * lg - sn * lg, lb - cs * lb + sn * (1 - lb)},
        {lr - cs * lr + sn * 0.143, lg + cs * (1 - lg) + sn * 0.140, lb - cs * lb - sn * 0.283},
        {lr - cs * lr - sn * (1 - lr), lg - cs * lg + sn * lg, lb + cs * (1 - lb) + sn * lb}};
    return rgb(m, 0);
}

}  // namespace

ColorMatrix colorAdjust(double brightness, double contrast, double saturation, double hue) {
    brightness = clampSetting(brightness, 100);
    contrast = clampSetting(contrast, 100);
    saturation = clampSetting(saturation, 100);
    hue = clampSetting(hue, 180);
    ColorMatrix m;
    // Zero settings are skipped, so all zeros leave an exact identity for isIdentity().
    if (brightness != 0) m = brightnessMatrix(brightness).after(m);
    if (contrast != 0) m = contrastMatrix(contrast).after(m);
    if (saturation != 0) m = saturationMatrix(saturation).after(m);
    if (hue != 0) m = hueMatrix(hue).after(m);
    return m;
}

}  // namespace pc
