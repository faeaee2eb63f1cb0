#pragma once
#include <functional>
#include <string>

#include "shell/links/LinkSettings.h"
#include "shell/links/ParentalGate.h"

namespace pc {

class GameRoot;

// A game's link-outs: builds the addresses from the settings, the game name key and the
// host the module was loaded from, and opens them in the browser only after the parental
// gate has been passed. An address that is empty or not http(s) opens nothing and shows
// no gate.
class LinkOuts {
  public:
    // `moduleAddress`: where the module was loaded from (ModuleEnv::module.address).
    // `utmSource`: the puppy's links put "&utm_source=" between the key and the host.
    LinkOuts(GameRoot& game, std::string moduleAddress, bool utmSource,
             LinkSettings settings = LinkSettings::fromBuild());

    // base + gameName [+ "&utm_source="] + host, with the game name key read now.
    std::string builtLink() const;
    // The plain buttons' fixed address.
    const std::string& fixedLink() const { return settings_.fixed; }

    // Tap handlers: the more-games and studio-logo buttons, the plain button, the studio
    // preloader's hot spot.
    void mgameClick() { openThroughGate(builtLink()); }
    void functionLogo() { openThroughGate(builtLink()); }
    void emptyLinkClick() { openThroughGate(fixedLink()); }
    void handleMoreGames() { openThroughGate(builtLink()); }

    // Shows the gate and opens `address` once it is passed; nothing for an address that
    // may not be opened. False when no gate was shown.
    bool openThroughGate(const std::string& address);

    ParentalGate& gate() { return gate_; }

  private:
    GameRoot& game_;
    std::string host_;
    bool utmSource_;
    LinkSettings settings_;
    ParentalGate gate_;
};

}  // namespace pc
