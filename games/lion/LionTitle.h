#pragma once
#include "shell/flow/TitleScreen.h"

namespace pc {

class GameRoot;
class Hover;
class SoundBank;

// The lion's title ("startPage"): progress cleared, the cub and the logo flying in, the mask
// and the stars played, sounds stopped, the play button armed, the bank built with the title
// music and the intro sound, the toggles armed and the pointer-move watch kept for the
// module's life.
class LionTitle {
  public:
    static void setup(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks);
};

}  // namespace pc
