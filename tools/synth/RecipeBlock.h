#pragma once

#include <string>
#include <vector>

#include "tools/synth/ToneDefinition.h"

namespace pc {

enum class RecipeBlockKind { Sound, Repeat, Track, Drum };

// An open block of a recipe (sound, repeat, track or drum) and the tones gathered in it so far.
struct RecipeBlock {
    RecipeBlockKind kind = RecipeBlockKind::Sound;
    int line = 0;
    std::vector<ToneDefinition> tones;  // tones collected inside the block
    // repeat
    int count = 1;
    double step = 0.0, jitter = 0.0, rise = 0.0, fade = 0.0, pitchJitter = 0.0, gainJitter = 0.0;
    // track and drum
    ToneDefinition base;
    std::string drumKind;
    double gainDb = 0.0;
    double transpose = 0.0;
    double gate = 0.9;
    double grid = 0.5;
    int times = 1;
    double start = 0.0;     // beats
    double pos = 0.0;       // beats from start
    double barStart = 0.0;  // beats from start
    double lastLength = 1.0;
    bool sawBarLine = false;
};

}  // namespace pc
