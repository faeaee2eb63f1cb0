/*
 * Draws every sample from one xorshift state, so a seed and the order of calls fix the whole
 * sequence.
 */
#include "tools/synth/NoiseSource.h"

namespace pc {

std::uint32_t NoiseSource::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double NoiseSource::uniform() {
    // The top 24 bits over 2^24 stay below 1.
    return static_cast<double>(next() >> 8) / 16777216.0;
}

double NoiseSource::white() {
    return uniform() * 2.0 - 1.0;
}

double NoiseSource::pink() {
    // Paul Kellet's filter bank over white noise.
    double w = white();
    b0_ = 0.99886 * b0_ + w * 0.0555179;
    b1_ = 0.99332 * b1_ + w * 0.0750759;
    b2_ = 0.96900 * b2_ + w * 0.1538520;
    b3_ = 0.86650 * b3_ + w * 0.3104856;
    b4_ = 0.55000 * b4_ + w * 0.5329522;
    b5_ = -0.7616 * b5_ - w * 0.0168980;
    double out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362;
    // Set after the sum, so this term reaches the output one sample late.
    b6_ = w * 0.115926;
    return out * 0.2;
}

}  // namespace pc
