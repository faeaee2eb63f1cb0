#pragma once
#include "engine/ports/LinkPort.h"

namespace pc {

// Opens web addresses in the desktop's browser (xdg-open), without a shell. Only http and
// https addresses are opened; anything else is ignored.
class DesktopLinkPort : public LinkPort {
  public:
    void open(const std::string& address) override;
    static bool isWebAddress(const std::string& address);
};

}  // namespace pc
