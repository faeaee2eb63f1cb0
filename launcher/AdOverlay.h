#pragma once
#include <memory>

#include "engine/display/Container.h"
#include "engine/timeline/ClipFactory.h"

namespace pc {

class Stage;
class Clip;

// Draws the simulated advertising service's banner and interstitial over everything, as a
// real service draws over the app: the banner centred in the top 70 px, the interstitial
// over the whole screen until its close button is tapped. Both carry a visible "Ad" label,
// as an advertisement shown to children must.
class AdOverlay {
  public:
    static constexpr const char* kLabel = "Ad";

    AdOverlay(Stage& stage, ClipFactory launcherArt);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void showBanner();
    void showInterstitial();
    void closeInterstitial();
    bool interstitialShown() const { return interstitial_ != nullptr; }
    // Lays the pictures out again for a new screen size.
    void layout();

  private:
    void raise();
    Stage& stage_;
    ClipFactory art_;
    std::shared_ptr<Container> layer_;
    std::shared_ptr<Clip> banner_, interstitial_;
};

}  // namespace pc
