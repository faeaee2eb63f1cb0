#pragma once

#include <string>
#include <vector>

#include "tools/synth/ToneDefinition.h"

namespace pc {

// One output file: its tones and how they are mixed and finished.
struct SoundDefinition {
    std::string name;
    int line = 0;
    int rate = 44100;
    bool loop = false;       // tails wrap around to the start
    double length = 0.0;     // seconds; 0 = as long as the tones ring (effects only)
    double peakDb = -3.0;    // the mix is scaled so its peak sits here
    double xfade = 0.05;     // seam cross-fade of fill tones, seconds
    double echoDelay = 0.0;  // seconds, 0 = no echo
    double echoFeedback = 0.0;
    double tempo = 0.0;  // beats per minute, music only
    int beats = 4;       // beats per bar
    int bars = 0;
    std::vector<ToneDefinition> tones;
};

}  // namespace pc
