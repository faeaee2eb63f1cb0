#include "tools/synth/SoundRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/RecipeError.h"
#include "tools/synth/ToneRenderer.h"

namespace pc {

namespace {

constexpr double kEndFade = 0.004;  // seconds of fade at the end of an effect
constexpr double kEchoFade = 0.03;  // longer, as an echo tail is cut off

std::size_t toSamples(double seconds, int rate) {
    return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * rate));
}

double toneEnd(const ToneDefinition& tone) {
    return tone.at + tone.dur + tone.release;
}

int echoRepeats(double feedback) {
    if (feedback <= 0.0) {
        return 0;
    }
    return static_cast<int>(std::ceil(std::log(0.01) / std::log(std::min(feedback, 0.95))));
}

// Renders a tone that spans a whole loop, with fades at both ends so that
// its continuation past the end overlaps its start once wrapped. Noise gets
// an equal-power fade (uncorrelated halves), pitched tones a linear one.
std::vector<double> renderFill(const ToneDefinition& def, std::size_t loop, std::size_t fade,
                               int rate) {
    ToneDefinition tone = def;
    tone.at = 0.0;
    tone.dur = static_cast<double>(loop + fade) / rate;
    tone.attack = 0.0;
    tone.decay = 0.0;
    tone.sustain = 1.0;
    tone.release = 0.0;
    std::vector<double> out = ToneRenderer(rate).render(tone);
    out.resize(loop + fade, 0.0);
    const bool noisy = tone.wave == Wave::Noise || tone.wave == Wave::Pink;
    for (std::size_t i = 0; i < fade; ++i) {
        double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        double in = noisy ? std::sin(x * std::numbers::pi / 2.0) : x;
        double outGain = noisy ? std::cos(x * std::numbers::pi / 2.0) : 1.0 - x;
        out[i] *= in;
        out[loop + i] *= outGain;
    }
    return out;
}

}  // namespace

std::size_t SoundRenderer::lengthInSamples(const SoundDefinition& sound) {
    if (sound.length > 0.0) {
        return toSamples(sound.length, sound.rate);
    }
    double end = 0.0;
    for (const ToneDefinition& tone : sound.tones) {
        end = std::max(end, toneEnd(tone));
    }
    end += sound.echoDelay * echoRepeats(sound.echoFeedback);
    return toSamples(end, sound.rate);
}

std::vector<double> SoundRenderer::render(const SoundDefinition& sound) {
    const int rate = sound.rate;
    const std::size_t length = lengthInSamples(sound);
    const std::size_t fade = std::min(toSamples(sound.xfade, rate), length);

    // Mix into a buffer long enough for every tail; a loop folds it afterwards.
    std::size_t span = length;
    for (const ToneDefinition& tone : sound.tones) {
        span = std::max(span, toSamples(toneEnd(tone), rate) + 1);
    }
    span += fade;
    std::vector<double> mix(span, 0.0);
    ToneRenderer toneRenderer(rate);
    for (const ToneDefinition& tone : sound.tones) {
        std::vector<double> samples = tone.fill && sound.loop ? renderFill(tone, length, fade, rate)
                                                              : toneRenderer.render(tone);
        std::size_t start = tone.fill && sound.loop ? 0 : toSamples(tone.at, rate);
        if (start + samples.size() > mix.size()) {
            mix.resize(start + samples.size(), 0.0);
        }
        for (std::size_t i = 0; i < samples.size(); ++i) {
            mix[start + i] += samples[i];
        }
    }

    std::vector<double> out(length, 0.0);
    if (length == 0) {
        throw RecipeError(sound.line, "sound " + sound.name + " is empty");
    }
    if (sound.loop) {
        for (std::size_t i = 0; i < mix.size(); ++i) {
            out[i % length] += mix[i];
        }
    } else {
        std::copy_n(mix.begin(), std::min(length, mix.size()), out.begin());
    }

    const std::size_t delay = toSamples(sound.echoDelay, rate);
    if (delay > 0 && sound.echoFeedback > 0.0) {
        if (sound.loop) {
            // Run the feedback around the loop until it has died away, so
            // the result is the echo's steady state and wraps cleanly.
            std::vector<double> dry = out;
            int cycles = echoRepeats(sound.echoFeedback) * static_cast<int>(delay / length + 1) + 1;
            for (int c = 0; c < cycles; ++c) {
                for (std::size_t i = 0; i < length; ++i) {
                    out[i] =
                        dry[i] + sound.echoFeedback * out[(i + length - delay % length) % length];
                }
            }
        } else {
            for (std::size_t i = delay; i < length; ++i) {
                out[i] += sound.echoFeedback * out[i - delay];
            }
        }
    }

    if (!sound.loop) {
        std::size_t n =
            std::min(length, toSamples(sound.echoFeedback > 0.0 ? kEchoFade : kEndFade, rate));
        for (std::size_t i = 0; i < n; ++i) {
            out[length - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
        }
    }

    double peak = 0.0;
    for (double v : out) {
        peak = std::max(peak, std::abs(v));
    }
    if (peak < 1e-9) {
        throw RecipeError(sound.line, "sound " + sound.name + " is silent");
    }
    const double scale = std::pow(10.0, sound.peakDb / 20.0) / peak;
    for (double& v : out) {
        v *= scale;
    }
    return out;
}

}  // namespace pc
