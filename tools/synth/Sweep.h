#pragma once

#include <vector>

namespace pc {

// A value that moves through equally spaced points over a span of time;
// one point is a constant, no points means "off".
class Sweep {
  public:
    Sweep() = default;
    explicit Sweep(double value) : points_{value} {}
    explicit Sweep(std::vector<double> points) : points_(std::move(points)) {}

    // True when the sweep holds at least one point.
    bool active() const { return !points_.empty(); }

    // Value at fraction x (0..1, clamped) of the span; exponential between
    // two positive points, linear otherwise.
    double at(double x) const;

    // Multiplies every point by factor (used to transpose frequencies).
    void scale(double factor);

    const std::vector<double>& points() const { return points_; }

  private:
    std::vector<double> points_;
};

}  // namespace pc
