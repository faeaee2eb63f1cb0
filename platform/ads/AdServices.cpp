#include "platform/ads/AdServices.h"

#include <stdexcept>

namespace pc {

namespace {

// The fragment starts with a comma, so it must follow at least one field inside an open JSON
// object.
std::string flagsJson(const AdRequestFlags& f) {
    return std::string(",\"childDirected\":") + (f.childDirected ? "true" : "false") +
           ",\"nonPersonalised\":" + (f.nonPersonalised ? "true" : "false");
}

void report(const AdCallLog& log, const std::string& json) {
    if (log) log(json);
}

// Being noreturn lets interstitialReady end without a return value.
[[noreturn]] void raise(const char* what) {
    throw std::runtime_error(std::string("ad service error: ") + what);
}

}  // namespace

void NoAdService::initialise(const std::string& id) {
    report(log_, R"({"ad":"initialise","unit":")" + id + "\"}");
}

void NoAdService::showSmartBanner(const AdRequestFlags& f) {
    report(log_, R"({"ad":"banner","type":"smart","align":"top-centre")" + flagsJson(f) + "}");
}

void NoAdService::showInterstitial() {
    report(log_, R"({"ad":"showInterstitial"})");
}

void NoAdService::loadInterstitial(const std::string& id, bool autoShow, const AdRequestFlags& f) {
    report(log_, R"({"ad":"loadInterstitial","unit":")" + id +
                     "\",\"autoShow\":" + (autoShow ? "true" : "false") + flagsJson(f) + "}");
}

void SimulatedAdService::showSmartBanner(const AdRequestFlags& f) {
    NoAdService::showSmartBanner(f);
    if (presentBanner) presentBanner();
}

void SimulatedAdService::showInterstitial() {
    NoAdService::showInterstitial();
    if (!ready_) return;
    // Cleared before the hook runs, so a hook that requests the next interstitial is not turned
    // away by the ready_ test.
    ready_ = false;
    if (presentInterstitial) presentInterstitial();
}

void SimulatedAdService::loadInterstitial(const std::string& id, bool autoShow,
                                          const AdRequestFlags& f) {
    NoAdService::loadInterstitial(id, autoShow, f);
    // Requests do not queue: calls at 0 and 500 ms give one interstitial, ready at 1000 ms.
    if (ready_ || loading_) return;
    loading_ = true;
    // The callback uses this, so the service must outlive the scheduled call.
    schedule_(kLoadMs, [this] {
        loading_ = false;
        ready_ = true;
        report(log_, R"({"ad":"interstitialLoaded"})");
    });
}

void FailingAdService::initialise(const std::string& id) {
    NoAdService::initialise(id);
    raise("initialise");
}
void FailingAdService::showSmartBanner(const AdRequestFlags& f) {
    NoAdService::showSmartBanner(f);
    raise("banner");
}
bool FailingAdService::interstitialReady() {
    raise("readiness");
}
void FailingAdService::showInterstitial() {
    NoAdService::showInterstitial();
    raise("show");
}
void FailingAdService::loadInterstitial(const std::string& id, bool autoShow,
                                        const AdRequestFlags& f) {
    NoAdService::loadInterstitial(id, autoShow, f);
    raise("load");
}

}  // namespace pc
