#pragma once
#include "shell/links/LinkButton.h"
#include "shell/links/LinkOuts.h"

namespace pc {

// The studio-logo button: clips of the `StudioLogoButton` symbol; a tap runs
// LinkOuts::functionLogo.
class StudioLogoButton : public LinkButton {
  public:
    explicit StudioLogoButton(LinkOuts& links)
        : LinkButton("StudioLogoButton", [&links] { links.functionLogo(); }) {}
};

}  // namespace pc
