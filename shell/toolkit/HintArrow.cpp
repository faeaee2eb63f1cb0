/*
 * Switches the arrow's frame first and looks for the hot spot after it, because the spots belong
 * to the frame shown.
 */
#include "shell/toolkit/HintArrow.h"

#include "shell/GameRoot.h"

namespace pc {

void HintArrow::show(GameRoot& game, Clip& arrow, int frame, const std::string& spot) {
    arrow.gotoAndStop(frame);
    if (spot.empty()) return;
    if (auto* s = game.findIn<DisplayObject>(&arrow, spot)) {
        s->setArmed(true);
        s->setTakesTaps(true);
    }
}

void HintArrow::reset(Clip& arrow) {
    arrow.gotoAndStop(1);
}

}  // namespace pc
