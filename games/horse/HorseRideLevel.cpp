#include "games/horse/HorseRideLevel.h"

#include "games/horse/HorseGame.h"

namespace pc {

void HorseRideLevel::setup() {
    game_.rootClip().stop();
    game_.bank().bg3soundChannel();
    // The run (its state, the intro panel, the countdown, the horse and the obstacles) is set
    // up here once its art exists; it has no menu button and ends through finishFunc3.
}

void HorseRideLevel::finishFunc3() {
    if (game_.screen() != kScreen) return;
    game_.bank().clicksound();
    game_.selectNo3 = 1;
    game_.goToScreen(HorseGame::kResult);
}

}  // namespace pc
