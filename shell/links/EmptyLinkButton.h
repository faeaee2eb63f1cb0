#pragma once
#include "shell/links/LinkButton.h"
#include "shell/links/LinkOuts.h"

namespace pc {

// The plain button with the fixed address: clips of the `EmptyLinkButton` symbol; a tap runs
// LinkOuts::emptyLinkClick.
class EmptyLinkButton : public LinkButton {
  public:
    explicit EmptyLinkButton(LinkOuts& links)
        : LinkButton("EmptyLinkButton", [&links] { links.emptyLinkClick(); }) {}
};

}  // namespace pc
