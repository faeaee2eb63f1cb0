#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "tools/synth/RecipeLine.h"
#include "tools/synth/SoundDefinition.h"

namespace pc {

// A `sound NAME [loop] key=value...` line: the sound's settings and its noise seed.
struct SoundHeader {
    SoundDefinition sound;
    std::uint32_t seed = 1;

    // Reads the line, adding the name to `names`; throws RecipeError on a bad or repeated
    // name, an unknown word or parameter, or settings that do not fit together.
    static SoundHeader read(const RecipeLine& line, std::set<std::string>& names);
};

}  // namespace pc
