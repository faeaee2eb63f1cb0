#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/NoiseSource.h"
#include "tools/synth/RecipeBlock.h"
#include "tools/synth/RecipeLine.h"
#include "tools/synth/SoundDefinition.h"

namespace pc {

// Reads the recipe language (see tools/synth/README.md) into sound definitions,
// with every repeat, track and drum pattern expanded into plain tones.
// Keeps the stack of open blocks; the lines, sound headers, tones and music
// blocks are read by RecipeLine, SoundHeader, ToneStatement and MusicSequencer.
class RecipeParser {
  public:
    // Parses a whole recipe; throws RecipeError with the offending line.
    static std::vector<SoundDefinition> parse(std::string_view text);

  private:
    RecipeParser() = default;
    std::vector<SoundDefinition> run(std::string_view text);
    void statement(const RecipeLine& line);
    void beginSound(const RecipeLine& line);
    void tone(const RecipeLine& line);
    void beginRepeat(const RecipeLine& line);
    // Throws unless a track or drum may open here: in a sound with a tempo, outside other blocks.
    void requireMusic(const RecipeLine& line, const char* what);
    void endBlock(const RecipeLine& line);
    void expandRepeat(const RecipeBlock& b);
    void finishSound(RecipeBlock& b, const RecipeLine& line);

    std::vector<SoundDefinition> sounds_;
    std::vector<RecipeBlock> stack_;
    std::set<std::string> names_;
    SoundDefinition current_;
    std::uint32_t seed_ = 1;
    NoiseSource random_{1};
};

}  // namespace pc
