#pragma once

#include <cstdint>

namespace pc {

// Deterministic white and pink noise from a seed (xorshift32).
class NoiseSource {
  public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

    // Next white sample, uniform in [-1, 1).
    double white();

    // Next pink sample (about -3 dB per octave), roughly within [-1, 1].
    double pink();

    // Next uniform number in [0, 1).
    double uniform();

  private:
    std::uint32_t next();

    std::uint32_t state_;
    double b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

}  // namespace pc
