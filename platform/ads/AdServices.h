#pragma once
#include <functional>
#include <string>

#include "engine/ports/AdPort.h"

namespace pc {

// Where advertising calls are reported (JSON values), for logs and tests; may be empty.
using AdCallLog = std::function<void(const std::string& json)>;

// No advertising service: nothing is ever ready, every call does nothing.
class NoAdService : public AdPort {
  public:
    explicit NoAdService(AdCallLog log = {}) : log_(std::move(log)) {}
    void initialise(const std::string& bannerUnitId) override;
    void showSmartBanner(const AdRequestFlags& flags) override;
    bool interstitialReady() override { return false; }
    void showInterstitial() override;
    void loadInterstitial(const std::string& unitId, bool autoShow,
                          const AdRequestFlags& flags) override;

  protected:
    AdCallLog log_;
};

// A service for demos and tests: every interstitial load completes 1000 ms after the
// request; showing uses it up. The presenter hooks draw the banner and the interstitial.
class SimulatedAdService : public NoAdService {
  public:
    using Schedule = std::function<void(double ms, std::function<void()>)>;
    static constexpr double kLoadMs = 1000;

    SimulatedAdService(Schedule schedule, AdCallLog log = {})
        : NoAdService(std::move(log)), schedule_(std::move(schedule)) {}
    std::function<void()> presentBanner;        // called once the banner is asked for
    std::function<void()> presentInterstitial;  // called when one is shown

    void showSmartBanner(const AdRequestFlags& flags) override;
    bool interstitialReady() override { return ready_; }
    void showInterstitial() override;
    void loadInterstitial(const std::string& unitId, bool autoShow,
                          const AdRequestFlags& flags) override;

  private:
    Schedule schedule_;
    bool ready_ = false;
    bool loading_ = false;
};

// A service whose every request raises an error (no network, bad account).
class FailingAdService : public NoAdService {
  public:
    using NoAdService::NoAdService;
    void initialise(const std::string& bannerUnitId) override;
    void showSmartBanner(const AdRequestFlags& flags) override;
    bool interstitialReady() override;
    void showInterstitial() override;
    void loadInterstitial(const std::string& unitId, bool autoShow,
                          const AdRequestFlags& flags) override;
};

}  // namespace pc
