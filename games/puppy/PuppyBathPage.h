#pragma once
#include "engine/events/Event.h"
#include "shell/toolkit/ScreenRules.h"

namespace pc {

class PuppyGame;

// The puppy's bath ("page1"): the tub phase, then the drying phase on the same screen, ending
// with the closing panel whose next button opens level 2. Three pointer rules drive the whole
// screen: pointer-down `clickFunc3`, pointer-up `clickFunc31`, pointer-move `moveFun31`.
class PuppyBathPage {
  public:
    static constexpr const char* kScreen = "page1";

    explicit PuppyBathPage(PuppyGame& game);

    // The screen's set-up; runs at every entry of "page1".
    void setup();

    void clickFunc3(Event& e);
    void clickFunc31(Event& e);
    void moveFun31(Event& e);

  private:
    PuppyGame& game_;
    ScreenRules rules_;
};

}  // namespace pc
