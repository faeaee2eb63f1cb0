/*
 * Evaluates and scales the point lists that drive pitch and filter cutoffs.
 */
#include "tools/synth/Sweep.h"

#include <algorithm>
#include <cmath>

namespace pc {

double Sweep::at(double x) const {
    if (points_.empty()) {
        return 0.0;
    }
    if (points_.size() == 1) {
        return points_[0];
    }
    double pos = std::clamp(x, 0.0, 1.0) * static_cast<double>(points_.size() - 1);
    // At x = 1 the index is held one below the last point, so k + 1 stays valid and frac becomes
    // 1. With 200>800, x = 0.5 gives 400.
    std::size_t k = std::min(static_cast<std::size_t>(pos), points_.size() - 2);
    double frac = pos - static_cast<double>(k);
    double a = points_[k];
    double b = points_[k + 1];
    if (a > 0.0 && b > 0.0) {
        return a * std::pow(b / a, frac);
    }
    return a + (b - a) * frac;
}

void Sweep::scale(double factor) {
    for (double& p : points_) {
        p *= factor;
    }
}

}  // namespace pc
