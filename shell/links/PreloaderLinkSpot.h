#pragma once
#include "shell/links/LinkButton.h"
#include "shell/links/LinkOuts.h"

namespace pc {

// The studio preloader's more-games hot spot: clips of the `PreloaderLinkSpot` symbol; a tap
// runs the enclosing preloader's handleMoreGames (by default LinkOuts::handleMoreGames).
class PreloaderLinkSpot : public LinkButton {
  public:
    explicit PreloaderLinkSpot(LinkOuts& links)
        : LinkButton("PreloaderLinkSpot", [&links] { links.handleMoreGames(); }) {}
    explicit PreloaderLinkSpot(std::function<void()> handleMoreGames)
        : LinkButton("PreloaderLinkSpot", std::move(handleMoreGames)) {}
};

}  // namespace pc
