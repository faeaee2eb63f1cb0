#pragma once

#include <cmath>
#include <numbers>

namespace pc {

// One-pole low-pass; its complement gives the high-pass.
class OnePoleFilter {
  public:
    // Low-passes x with the given cutoff (Hz) at the given sample rate.
    double lowPass(double x, double cutoff, double rate) {
        double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
        state_ += alpha * (x - state_);
        return state_;
    }

    // High-passes x: the input minus its low-passed part.
    double highPass(double x, double cutoff, double rate) { return x - lowPass(x, cutoff, rate); }

  private:
    double state_ = 0.0;
};

}  // namespace pc
