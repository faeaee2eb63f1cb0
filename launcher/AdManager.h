#pragma once
#include <string>

#include "engine/ports/AdPort.h"

namespace pc {

// The launcher's only contact with the advertising service. It keeps one interstitial
// loaded and hides every failure of the service from the rest of the app.
class AdManager {
  public:
    static constexpr int kBannerHeight = 70;

    // Initialises the service with the banner unit.
    AdManager(AdPort& service, std::string bannerUnitId, std::string interstitialUnitId);

    // Asks for a smart banner, centred at the top edge.
    void showBanner();
    // 1 when an interstitial is ready, else 0.
    int test();
    // Shows the ready interstitial; nothing when none is ready.
    void showInterstitial();
    // Loads an interstitial (not shown on arrival) unless one is ready.
    void LoadInterstitial();

    // Every request of a children's app is child-directed and non-personalised.
    static AdRequestFlags requestFlags() { return {true, true}; }

  private:
    AdPort& service_;
    std::string bannerUnitId_;
    std::string interstitialUnitId_;
};

}  // namespace pc
