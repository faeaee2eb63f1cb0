/*
 * Expands one seed into four state words and turns each step of that state into a raw word, a
 * double or a bounded integer. Every draw goes through next(), so an added or reordered draw
 * changes all the later ones.
 */
#include "engine/util/Random.h"

#include <utility>

namespace pc {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(std::uint64_t s) {
    seed(s);
}

void Random::seed(std::uint64_t s) {
    // splitmix64 advances s by reference, so the four words differ and can never all be zero, a
    // state the generator could not leave.
    for (auto& w : s_) w = splitmix64(s);
}

std::uint64_t Random::next() {
    std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::uniform() {
    // Keeping the top 53 bits makes the largest result 1 - 2^-53, never 1.0.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::int64_t Random::between(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    // For the full 64-bit span, range would wrap to 0 and the modulo below would divide by zero.
    if (span == UINT64_MAX) return static_cast<std::int64_t>(next());
    std::uint64_t range = span + 1;
    // Reject the top partial block so every value is equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t v;
    do v = next();
    while (v >= limit);
    // With lo = -3 and hi = 2, range is 6; v % 6 = 4 gives 1.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + v % range);
}

}  // namespace pc
