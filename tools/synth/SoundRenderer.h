#pragma once

#include <vector>

#include "tools/synth/SoundDefinition.h"

namespace pc {

// Mixes a sound's tones into its finished samples.
class SoundRenderer {
  public:
    // Samples in [-1, 1] scaled so the peak sits at the sound's peak level.
    // A loop is exactly its length long and every tail that rings past its
    // end is wrapped onto its start. Throws RecipeError for a silent sound.
    static std::vector<double> render(const SoundDefinition& sound);

    // Length of the sound in samples.
    static std::size_t lengthInSamples(const SoundDefinition& sound);
};

}  // namespace pc
