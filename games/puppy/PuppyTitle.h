#pragma once
#include "shell/flow/TitleScreen.h"

namespace pc {

class Clip;
class GameRoot;
class Hover;
class SoundBank;

// The puppy's title ("startpage"): the toggles armed, the staged intro of its 39-frame entry
// clip `tweenmc1`, progress cleared, the play button armed, the bank built and the title
// music started.
class PuppyTitle {
  public:
    static void setup(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks);
    // The intro's steps, bound to frames of `intro` until the next screen: the puppy runs in,
    // then the logo, the toggles and the play button flash in one after another.
    static void bindIntroCues(GameRoot& game, SoundBank& bank, Clip& intro);
};

}  // namespace pc
