#pragma once
#include <string>

namespace pc {

class GameRoot;

// The short card the result screen shows when a save or a print did not work: a picture of
// what was tried with an orange cross and two words, in the middle of the playfield above
// everything. It goes after kShowMs, at a tap on it, or when the screen changes; a second
// notice replaces the first.
class ResultNotice {
  public:
    static constexpr const char* kSymbol = "NoticeMc";
    static constexpr const char* kName = "noticeMc";  // its instance name
    static constexpr double kShowMs = 4000;

    enum class Kind { save, print };

    // Shows the card for `kind` on `game`'s current screen; nothing when the game's library
    // has no such card.
    static void show(GameRoot& game, Kind kind);
};

}  // namespace pc
