#pragma once
#include "shell/links/LinkButton.h"
#include "shell/links/LinkOuts.h"

namespace pc {

// The more-games button: clips of the `MoreGamesButton` symbol; a tap runs LinkOuts::mgameClick.
class MoreGamesButton : public LinkButton {
  public:
    explicit MoreGamesButton(LinkOuts& links)
        : LinkButton("MoreGamesButton", [&links] { links.mgameClick(); }) {}
};

}  // namespace pc
