#pragma once

#include <cstdint>

#include "tools/synth/Sweep.h"
#include "tools/synth/Wave.h"

namespace pc {

// One sounding event: an oscillator with its envelope, modulation and
// filters, placed at a time within its sound. Times are in seconds.
struct ToneDefinition {
    int line = 0;      // recipe line, for messages
    double at = 0.0;   // start time
    double dur = 0.1;  // time the note is held before its release
    Wave wave = Wave::Sine;
    double duty = 0.5;  // square wave high fraction
    Sweep freq{440.0};  // Hz, swept over dur
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;  // level 0..1 after the decay
    double release = 0.02;
    double vibRate = 0.0;    // Hz
    double vibDepth = 0.0;   // semitones
    double tremRate = 0.0;   // Hz
    double tremDepth = 0.0;  // 0..1
    double fmRatio = 0.0;    // sine phase modulation: modulator at freq * ratio
    double fmIndex = 0.0;    // modulation depth in radians, fades with the envelope
    Sweep lowPass;           // one-pole low-pass cutoff, Hz
    Sweep highPass;          // one-pole high-pass cutoff, Hz
    Sweep bandPass;          // band-pass centre, Hz
    double q = 1.0;          // band-pass resonance
    bool steep = false;      // run the one-pole filters twice
    double gainDb = 0.0;
    double drive = 0.0;      // soft saturation amount, 0 = clean
    bool fill = false;       // spans the whole loop, cross-faded at the seam
    std::uint32_t seed = 1;  // noise seed
};

}  // namespace pc
