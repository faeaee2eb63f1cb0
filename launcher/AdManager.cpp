/*
 * Passes banner and interstitial requests to the advertising service, catching whatever a call
 * throws. Showing and loading both go through test first. Nothing here loads again after a show,
 * so the caller has to ask for the next one.
 */
#include "launcher/AdManager.h"

#include <utility>

namespace pc {

namespace {

// Runs a service call; anything it throws is swallowed, as no ad failure may reach the player.
template <class F>
auto quietly(F&& call, decltype(call()) fallback) -> decltype(call()) {
    try {
        return call();
    } catch (...) {
        return fallback;
    }
}

// The form for calls without a result, which need no fallback.
template <class F>
void quietly(F&& call) {
    try {
        call();
    } catch (...) {
    }
}

}  // namespace

AdManager::AdManager(AdPort& service, std::string bannerUnitId, std::string interstitialUnitId)
    : service_(service),
      bannerUnitId_(std::move(bannerUnitId)),
      interstitialUnitId_(std::move(interstitialUnitId)) {
    quietly([&] { service_.initialise(bannerUnitId_); });
}

void AdManager::showBanner() {
    quietly([&] { service_.showSmartBanner(requestFlags()); });
}

int AdManager::test() {
    // A check that throws counts as not ready, so showInterstitial does nothing and
    // LoadInterstitial still sends its request.
    return quietly([&] { return service_.interstitialReady(); }, false) ? 1 : 0;
}

void AdManager::showInterstitial() {
    if (test() == 1) quietly([&] { service_.showInterstitial(); });
}

void AdManager::LoadInterstitial() {
    if (test() == 1) return;
    quietly([&] { service_.loadInterstitial(interstitialUnitId_, false, requestFlags()); });
}

}  // namespace pc
