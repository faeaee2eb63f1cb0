#pragma once
#include "engine/events/Event.h"
#include "shell/toolkit/ScreenRules.h"

namespace pc {

class PuppyGame;

// The puppy's dress-up ("page3"): the puppy slides in with the wardrobe panels; clothes are
// carried onto it; the next button leads to the result with the puppy as dressed. Rules on
// the whole screen: tap `clickFunc1`, pointer-down `downFunc1`, pointer-up `upFunc1`.
class PuppyDressPage {
  public:
    static constexpr const char* kScreen = "page3";

    explicit PuppyDressPage(PuppyGame& game);

    // The screen's set-up; runs at every entry of "page3".
    void setup();

    void clickFunc1(Event& e);
    void downFunc1(Event& e);
    void upFunc1(Event& e);
    // The opening steps: the puppy slides in, then the panels and the next button.
    void dressupFunc_01();
    void dressupFunc_02();

  private:
    PuppyGame& game_;
    ScreenRules rules_;
};

}  // namespace pc
