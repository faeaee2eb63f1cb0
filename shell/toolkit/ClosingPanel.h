#pragma once
#include <string>

#include "engine/tween/TransitionParams.h"

namespace pc {

class DisplayObject;
class GameRoot;
class Hover;

// The panel that closes an activity: brought in by a transition, its next button armed with
// hover enlarge.
class ClosingPanel {
  public:
    static void bringIn(GameRoot& game, DisplayObject& panel, const std::string& nextButton,
                        Hover* hover, const TransitionParams& params);
};

}  // namespace pc
