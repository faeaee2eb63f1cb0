#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tools/synth/ToneDefinition.h"

namespace pc {

// The light percussion of the music notation, built from plain tones.
class DrumKit {
  public:
    // Tones of one hit of the named kind (kick, snare, hat, shaker, clap,
    // tick, tom) at time at with extra gain; nothing for an unknown kind.
    static std::optional<std::vector<ToneDefinition>> hit(std::string_view kind, double at,
                                                          double gainDb);
};

}  // namespace pc
