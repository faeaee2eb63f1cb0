#pragma once
#include "shell/flow/TitleScreen.h"

namespace pc {

class GameRoot;
class Hover;
class SoundBank;

// The horse's title ("startPage"): sounds stopped, the stable doors open, progress cleared,
// the tool cursor following, the logo flying in from the top, the play button armed, the
// bank built with the title music and a whinny, the toggles armed and the pointer-move watch
// kept for the module's life.
class HorseTitle {
  public:
    static void setup(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks);
};

}  // namespace pc
