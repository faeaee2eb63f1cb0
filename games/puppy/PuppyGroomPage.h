#pragma once
#include "engine/events/Event.h"
#include "shell/toolkit/ScreenRules.h"

namespace pc {

class PuppyGame;

// The puppy's grooming ("page2"): paste, foam, spray, haircut and coat, then the nail care,
// ending with the closing panel whose next button opens level 3. Three pointer rules drive
// the whole screen: pointer-down `downfun2`, pointer-up `upfun2`, pointer-move `moveFun3`.
class PuppyGroomPage {
  public:
    static constexpr const char* kScreen = "page2";

    explicit PuppyGroomPage(PuppyGame& game);

    // The screen's set-up; runs at every entry of "page2".
    void setup();

    void downfun2(Event& e);
    void upfun2(Event& e);
    void moveFun3(Event& e);

  private:
    PuppyGame& game_;
    ScreenRules rules_;
};

}  // namespace pc
