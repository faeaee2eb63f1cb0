/*
 * Turns a tap on a link button into a browser call behind the gate: the host is cut out once, the
 * address is built per tap, and the port is reached only through the action given to the gate.
 */
#include "shell/links/LinkOuts.h"

#include "shell/GameRoot.h"
#include "shell/links/LinkAddress.h"

namespace pc {

LinkOuts::LinkOuts(GameRoot& game, std::string moduleAddress, bool utmSource, LinkSettings settings)
    : game_(game),
      host_(LinkAddress::getHost1(moduleAddress)),
      utmSource_(utmSource),
      settings_(std::move(settings)),
      gate_(game.rootClip(), game.factory(), game.context(), game.random()) {}

std::string LinkOuts::builtLink() const {
    return LinkAddress::build(settings_.base, game_.gameName, host_, utmSource_);
}

bool LinkOuts::openThroughGate(const std::string& address) {
    if (address.empty() || !LinkAddress::isWebAddress(address)) return false;
    LinkPort& link = game_.ports().link;
    // The address is captured by value because the action runs long after this call has returned.
    gate_.open([&link, address] { link.open(address); });
    return gate_.isOpen();
}

}  // namespace pc
