#pragma once
#include <string>

namespace pc {

// Flags every ad request of a children's app carries.
struct AdRequestFlags {
    bool childDirected = true;
    bool nonPersonalised = true;
};

// The mobile advertising service. Any call may throw; the ad adapter swallows errors.
class AdPort {
  public:
    virtual ~AdPort() = default;
    virtual void initialise(const std::string& bannerUnitId) = 0;
    // A banner that takes its size from the screen width, centred, at the top edge.
    virtual void showSmartBanner(const AdRequestFlags& flags) = 0;
    virtual bool interstitialReady() = 0;
    virtual void showInterstitial() = 0;
    virtual void loadInterstitial(const std::string& unitId, bool autoShow,
                                  const AdRequestFlags& flags) = 0;
};

}  // namespace pc
