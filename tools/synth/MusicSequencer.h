#pragma once

#include <vector>

#include "tools/synth/RecipeBlock.h"
#include "tools/synth/RecipeLine.h"
#include "tools/synth/SoundDefinition.h"

namespace pc {

// Track and drum blocks: their opening lines, their note and pattern lines laid out on the
// sound's beat grid, and their expansion into plain tones at the block's end. `sound` is the
// enclosing sound (tempo, beats per bar, bars). Every function throws RecipeError on a fault.
class MusicSequencer {
  public:
    // A track block from `track key=value...`: a base tone and the music parameters.
    static RecipeBlock track(const RecipeLine& line);
    // A drum block from `drum KIND key=value...`.
    static RecipeBlock drum(const RecipeLine& line);
    // Adds the tones of a line of notes (`C4:1 E4+G4 - |`) to a track block.
    static void noteLine(RecipeBlock& track, const RecipeLine& line, const SoundDefinition& sound);
    // Adds the hits of a pattern line (`x.o.X...|`) to a drum block.
    static void patternLine(RecipeBlock& drum, const RecipeLine& line,
                            const SoundDefinition& sound);
    // Checks the closed block's last bar and length, then appends its tones, repeated
    // `times`, to `into`. `end` is the block's `end` line.
    static void expand(const RecipeBlock& block, const RecipeLine& end,
                       const SoundDefinition& sound, std::vector<ToneDefinition>& into);
};

}  // namespace pc
