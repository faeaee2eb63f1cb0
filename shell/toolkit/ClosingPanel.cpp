/*
 * Starts the panel's transition and arms its next button in the same call; a panel without that
 * button still comes in.
 */
#include "shell/toolkit/ClosingPanel.h"

#include "shell/GameRoot.h"
#include "shell/controls/Controls.h"

namespace pc {

void ClosingPanel::bringIn(GameRoot& game, DisplayObject& panel, const std::string& nextButton,
                           Hover* hover, const TransitionParams& params) {
    game.transition(panel, params);
    if (auto* next = game.findIn<DisplayObject>(&panel, nextButton)) Controls::arm(*next, hover);
}

}  // namespace pc
