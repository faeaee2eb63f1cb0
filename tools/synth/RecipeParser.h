#pragma once

#include <string_view>
#include <vector>

#include "tools/synth/SoundSpec.h"

namespace pc {

// Reads the recipe language (see tools/synth/README.md) into sound specs,
// with every repeat, track and drum pattern expanded into plain tones.
class RecipeParser {
public:
    // Parses a whole recipe; throws RecipeError with the offending line.
    static std::vector<SoundSpec> parse(std::string_view text);
};

}  // namespace pc
