#pragma once
#include "engine/color/ColorMatrix.h"

namespace pc {

// Colour matrix from four adjust settings (each clamped to its range, NaN counts as 0):
// brightness -100..100, contrast -100..100, saturation -100..100, hue -180..180 degrees.
// On RGB channels in 0..1 the steps apply in this order:
//   brightness  c' = c + brightness / 255                  (an offset in 8-bit channel steps)
//   contrast    c' = (c - 0.5) * k + 0.5,  k = 1 + contrast/100 for contrast <= 0 (-100: flat
//   grey),
//                                          k = 10^(contrast/100) above 0 (100: x10)
//   saturation  c' = L + s (c - L),  L = 0.3086 r + 0.6094 g + 0.0820 b,
//                                    s = 1 + saturation/100 (<= 0), 1 + 3 saturation/100 (> 0)
//   hue         the luminance-preserving rotation (the SVG/CSS hue-rotate matrix, weights
//               0.213/0.715/0.072) by hue degrees.
// Alpha is untouched. All zeros give the identity.
ColorMatrix colorAdjust(double brightness, double contrast, double saturation, double hue);

}  // namespace pc
