#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pc {

// State-variable band-pass (trapezoidal form), stable while its centre moves.
class BandPassFilter {
  public:
    // Band-passes x around centre (Hz) with resonance q; unity gain at the centre.
    double process(double x, double centre, double q, double rate) {
        double fc = std::clamp(centre, 10.0, rate * 0.45);
        double g = std::tan(std::numbers::pi * fc / rate);
        double k = 1.0 / std::max(q, 0.05);
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = x - ic2_;
        double v1 = a1 * ic1_ + a2 * v3;
        double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return v1 * k;
    }

  private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace pc
