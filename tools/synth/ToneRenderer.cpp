/*
 * Renders one tone sample by sample: oscillator, high-pass, low-pass, band-pass, drive, and
 * finally envelope, gain and tremolo. Phases, filters and noise source are local to a call, so
 * tones do not affect each other and the noise depends only on the tone's own seed.
 */
#include "tools/synth/ToneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/BandPassFilter.h"
#include "tools/synth/NoiseSource.h"
#include "tools/synth/OnePoleFilter.h"

namespace pc {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Band-limited step correction, keeps saw and square edges from aliasing.
double polyBlep(double t, double dt) {
    // Just after an upward step the correction runs from -1 back to 0, and just before it from 0
    // up to 1. A dt of 0 matches neither branch, so nothing is divided by it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double held(const ToneDefinition& tone, double t) {
    // An attack or decay of 0 fails its comparison, which avoids the division. The decay curve is
    // quadratic: halfway down to a sustain of 0.5 the level is 0.5 + 0.5 * 0.25 = 0.625.
    if (t < tone.attack) {
        return t / tone.attack;
    }
    double u = t - tone.attack;
    if (u < tone.decay) {
        double x = 1.0 - u / tone.decay;
        return tone.sustain + (1.0 - tone.sustain) * x * x;
    }
    return tone.sustain;
}

}  // namespace

double ToneRenderer::envelope(const ToneDefinition& tone, double t) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < tone.dur) {
        return held(tone, t);
    }
    if (tone.release <= 0.0) {
        return 0.0;
    }
    double x = (t - tone.dur) / tone.release;
    if (x >= 1.0) {
        return 0.0;
    }
    double y = 1.0 - x;
    // The release starts from the level actually reached, so a note that ends during its attack
    // does not jump. With attack 0.1 and dur 0.05 it falls from 0.5.
    return held(tone, tone.dur) * y * y;
}

std::vector<double> ToneRenderer::render(const ToneDefinition& tone) const {
    const double rate = static_cast<double>(rate_);
    const auto count = static_cast<std::size_t>(std::ceil((tone.dur + tone.release) * rate));
    std::vector<double> out(count, 0.0);

    NoiseSource noise(tone.seed);
    OnePoleFilter lp1, lp2, hp1, hp2;
    BandPassFilter bp;
    const double gain = std::pow(10.0, tone.gainDb / 20.0);
    // Makes an input of 1 come out as 1 at whatever drive is set.
    const double driveNorm = tone.drive > 0.0 ? std::tanh(1.0 + tone.drive) : 1.0;
    double phase = 0.0;
    double modPhase = 0.0;

    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Past dur, x exceeds 1 and Sweep::at clamps it, so pitch and filters hold their last
        // point during the release.
        const double x = tone.dur > 0.0 ? t / tone.dur : 1.0;
        const double env = envelope(tone, t);

        double f = tone.freq.at(x);
        if (tone.vibDepth != 0.0) {
            f *= std::pow(2.0, tone.vibDepth / 12.0 * std::sin(kTwoPi * tone.vibRate * t));
        }
        // Limits the phase to half a cycle per sample.
        const double dt = std::min(f / rate, 0.5);

        double v = 0.0;
        switch (tone.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase + tone.fmIndex * env * std::sin(kTwoPi * modPhase));
                break;
            case Wave::Triangle:
                v = 2.0 * std::abs(2.0 * phase - 1.0) - 1.0;
                break;
            case Wave::Saw:
                v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
                break;
            case Wave::Square: {
                v = phase < tone.duty ? 1.0 : -1.0;
                v += polyBlep(phase, dt);
                // Shifts the phase so the falling edge at duty lands on 0, where polyBlep expects
                // a step.
                v -= polyBlep(std::fmod(phase + 1.0 - tone.duty, 1.0), dt);
                v -= 2.0 * tone.duty - 1.0;  // remove the offset of an uneven duty
                break;
            }
            case Wave::Noise:
                v = noise.white();
                break;
            case Wave::Pink:
                v = noise.pink();
                break;
        }
        phase += dt;
        phase -= std::floor(phase);
        modPhase += f * tone.fmRatio / rate;
        modPhase -= std::floor(modPhase);

        if (tone.highPass.active()) {
            double fc = tone.highPass.at(x);
            v = hp1.highPass(v, fc, rate);
            if (tone.steep) {
                // The second pass needs its own filter, as each one keeps its own state.
                v = hp2.highPass(v, fc, rate);
            }
        }
        if (tone.lowPass.active()) {
            double fc = tone.lowPass.at(x);
            v = lp1.lowPass(v, fc, rate);
            if (tone.steep) {
                v = lp2.lowPass(v, fc, rate);
            }
        }
        if (tone.bandPass.active()) {
            v = bp.process(v, tone.bandPass.at(x), tone.q, rate);
        }
        if (tone.drive > 0.0) {
            // Drive comes before the envelope and gain, so they change the loudness but not how
            // hard the signal is driven.
            v = std::tanh(v * (1.0 + tone.drive)) / driveNorm;
        }
        double amp = env * gain;
        if (tone.tremDepth > 0.0) {
            // Tremolo only lowers the level: with depth 0.5 it swings between 1 and 0.5, starting
            // at 1.
            amp *= 1.0 - tone.tremDepth * 0.5 * (1.0 - std::cos(kTwoPi * tone.tremRate * t));
        }
        out[i] = v * amp;
    }
    return out;
}

}  // namespace pc
