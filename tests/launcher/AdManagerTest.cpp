/*
 * Tests the ad manager against a fake service that logs calls and plays two parts: one with or
 * without an ad ready, and one that fails on every call. The manager holds no visible state of its
 * own here, so the tests steer it through the fake's flags and read the result from its log. The
 * fake is declared before the manager that uses it and so outlives it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "launcher/AdManager.h"

using namespace pc;

namespace {

// A service that records calls and can be told to be ready or to throw everywhere.
struct FakeAds : AdPort {
    bool ready = false;
    bool throws = false;
    std::vector<std::string> calls;
    AdRequestFlags lastFlags{false, false};

    // Called after the log entry is made in the methods that log, so a failing call still leaves
    // its trace.
    void check() {
        if (throws) throw std::runtime_error("no network");
    }
    void initialise(const std::string& id) override {
        calls.push_back("init " + id);
        check();
    }
    void showSmartBanner(const AdRequestFlags& f) override {
        calls.push_back("banner");
        lastFlags = f;
        check();
    }
    bool interstitialReady() override {
        check();
        return ready;
    }
    void showInterstitial() override {
        calls.push_back("show");
        check();
        // Showing uses the ad up, which is why test() falls back to 0 afterwards.
        ready = false;
    }
    void loadInterstitial(const std::string& id, bool autoShow, const AdRequestFlags& f) override {
        calls.push_back("load " + id + (autoShow ? " auto" : " manual"));
        lastFlags = f;
        check();
    }
};

}  // namespace

TEST(AdManager, LoadsOnlyWhenNoneIsReadyAndShowsOnlyWhenReady) {
    FakeAds ads;
    AdManager m(ads, "acct/0000000001", "acct/0000000002");
    EXPECT_EQ(ads.calls.front(), "init acct/0000000001");
    EXPECT_EQ(m.test(), 0);
    m.showInterstitial();  // none ready: nothing
    m.LoadInterstitial();
    EXPECT_EQ(ads.calls.back(), "load acct/0000000002 manual");
    EXPECT_TRUE(ads.lastFlags.childDirected);
    EXPECT_TRUE(ads.lastFlags.nonPersonalised);
    ads.ready = true;
    size_t before = ads.calls.size();
    m.LoadInterstitial();  // one is ready: no second load
    EXPECT_EQ(ads.calls.size(), before);
    EXPECT_EQ(m.test(), 1);
    m.showInterstitial();
    EXPECT_EQ(ads.calls.back(), "show");
    EXPECT_EQ(m.test(), 0);
}

TEST(AdManager, SwallowsEveryServiceError) {
    FakeAds ads;
    ads.throws = true;
    // The constructor already calls initialise, which throws here, so an error it let through
    // would end the test at this line.
    AdManager m(ads, "acct/0000000001", "acct/0000000002");
    EXPECT_NO_THROW(m.showBanner());
    EXPECT_EQ(m.test(), 0);
    EXPECT_NO_THROW(m.showInterstitial());
    EXPECT_NO_THROW(m.LoadInterstitial());
}
