#pragma once
#include <cstdint>

namespace pc {

// Seedable random source with a fixed algorithm (xoshiro256** seeded through splitmix64),
// so one seed gives the same sequence on every platform and library.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0);

    // Restarts the sequence of this seed.
    void seed(std::uint64_t seed);
    // Next raw 64-bit value.
    std::uint64_t next();
    // Uniform double in [0, 1), 53 random bits.
    double uniform();
    // Uniform whole number in lo..hi, both included (the bounds may come in either order).
    std::int64_t between(std::int64_t lo, std::int64_t hi);

  private:
    std::uint64_t s_[4];
};

}  // namespace pc
