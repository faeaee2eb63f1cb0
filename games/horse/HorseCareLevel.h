#pragma once
#include "engine/events/Event.h"
#include "shell/toolkit/ScreenRules.h"

namespace pc {

class HorseGame;

// The horse's care level ("level1"): the hoof work, the dream loop, the bath, drying and
// styling, the leg treatment and the end panel whose next button opens level 2. Three
// pointer rules drive the whole screen: pointer-down `downFun1`, pointer-up `upFun1`,
// pointer-move `movefun1`.
class HorseCareLevel {
  public:
    static constexpr const char* kScreen = "level1";

    explicit HorseCareLevel(HorseGame& game);

    // The screen's set-up; runs at every entry of "level1".
    void setup();

    void downFun1(Event& e);
    void upFun1(Event& e);
    void movefun1(Event& e);

    // The intro chain; each step does nothing once the game has left "level1".
    void startFunc1();
    void startFunc01();
    void startFunc02();
    void startFunc03();

  private:
    // Runs `step` after ms while the game still shows "level1".
    void after(double ms, void (HorseCareLevel::*step)());

    HorseGame& game_;
    ScreenRules rules_;
};

}  // namespace pc
