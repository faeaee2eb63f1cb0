#pragma once
#include "engine/events/Event.h"
#include "shell/toolkit/ScreenRules.h"

namespace pc {

class HorseGame;

// The horse's dress-up level ("level2"): a seven-category wardrobe whose items are carried
// onto the model; the finish button records the model's parts and opens level 3. Rules on
// the whole screen: pointer-down `downfun01`, pointer-up `upfun01`.
class HorseDressLevel {
  public:
    static constexpr const char* kScreen = "level2";

    explicit HorseDressLevel(HorseGame& game);

    // The screen's set-up; runs at every entry of "level2".
    void setup();

    void downfun01(Event& e);
    void upfun01(Event& e);

  private:
    // The finish button: the seven choices are the frames the model's parts show now.
    void recordChoices();

    HorseGame& game_;
    ScreenRules rules_;
};

}  // namespace pc
