#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "tools/synth/RecipeLine.h"
#include "tools/synth/ToneDefinition.h"

namespace pc {

// Reads the flags and parameters of a tone (a `tone` line or a track's base tone).
class ToneStatement {
  public:
    // A tone from the words from `firstWord` on and every parameter not in `skip`;
    // throws RecipeError on an unknown word or parameter or a bad value.
    static ToneDefinition read(const RecipeLine& line, std::size_t firstWord,
                               const std::set<std::string>& skip);
    // Scales the tone's frequency and filter sweeps by `factor`.
    static void transpose(ToneDefinition& tone, double factor);
};

}  // namespace pc
