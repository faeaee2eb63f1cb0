/*
 * Checks the easing curves by name against a table of expected values, then at and beyond both
 * ends of their range. One table drives the first two tests, so a curve added as a row gets both
 * the value check and the end check. The last test covers the fallback for an unknown name and the
 * four-argument scaled form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Easing.h"

namespace pc {
namespace {

// Reference values at t = 0.1, 0.25, 0.5, 0.7, 0.9, computed separately from the published
// (t, b, c, d) formulas with b = 0, c = 1, d = 1.
struct Row {
    const char* name;
    double at[5];
};
// Values may leave 0..1 between the ends: backOut gives about 1.0877 at 0.5, so an output clamp
// would break these rows.
const Row kReference[] = {
    {"quadIn", {0.010000000000, 0.062500000000, 0.250000000000, 0.490000000000, 0.810000000000}},
    {"quadOut", {0.190000000000, 0.437500000000, 0.750000000000, 0.910000000000, 0.990000000000}},
    {"quadInOut", {0.020000000000, 0.125000000000, 0.500000000000, 0.820000000000, 0.980000000000}},
    {"strongIn", {0.000010000000, 0.000976562500, 0.031250000000, 0.168070000000, 0.590490000000}},
    {"strongOut", {0.409510000000, 0.762695312500, 0.968750000000, 0.997570000000, 0.999990000000}},
    {"strongInOut",
     {0.000160000000, 0.015625000000, 0.500000000000, 0.961120000000, 0.999840000000}},
    {"backIn", {-0.014314220000, -0.064136562500, -0.087697500000, 0.092867740000, 0.591172020000}},
    {"backOut", {0.408827980000, 0.817409687500, 1.087697500000, 1.080199540000, 1.014314220000}},
    {"backInOut",
     {-0.037518552000, -0.099681843750, 0.500000000000, 1.078833484000, 1.037518552000}},
    {"bounceIn", {0.011875000000, 0.027343750000, 0.234375000000, 0.319375000000, 0.924375000000}},
    {"bounceOut", {0.075625000000, 0.472656250000, 0.765625000000, 0.930625000000, 0.988125000000}},
    {"bounceInOut",
     {0.030000000000, 0.117187500000, 0.500000000000, 0.955000000000, 0.970000000000}},
    {"elasticIn",
     {0.001953125000, -0.005524271728, -0.015625000000, 0.125000000000, -0.250000000000}},
    {"elasticOut",
     {1.250000000000, 0.911611652352, 1.015625000000, 1.003906250000, 0.998046875000}},
    {"elasticInOut",
     {0.000339156597, 0.011969444424, 0.500000000000, 0.976061111153, 0.999660843403}},
};
// Entry i goes with at[i] in each row, so a new point needs a new column and a higher loop bound
// too.
const double kPoints[5] = {0.1, 0.25, 0.5, 0.7, 0.9};

TEST(Easing, MatchesReferenceValues) {
    for (const Row& row : kReference) {
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(ease(row.name, kPoints[i]), row.at[i], 1e-9)
                << row.name << " at " << kPoints[i];
    }
}

TEST(Easing, EndsAreExactAndInputIsClamped) {
    // "none" has no table row, so it is added here by hand.
    std::vector<std::string> names = {"none"};
    for (const Row& row : kReference) names.push_back(row.name);
    for (const auto& n : names) {
        EaseFn f = easing::byName(n);
        // Stops the test before a null function is called.
        ASSERT_NE(f, nullptr) << n;
        EXPECT_EQ(f(0.0), 0.0) << n;
        EXPECT_EQ(f(1.0), 1.0) << n;
        // The input is limited, not the result: plain squaring in quadIn would turn -0.5 into 0.25
        // and 1.5 into 2.25.
        EXPECT_EQ(f(-0.5), 0.0) << n;
        EXPECT_EQ(f(1.5), 1.0) << n;
    }
    EXPECT_DOUBLE_EQ(ease("none", 0.3), 0.3);
}

TEST(Easing, UnknownNameIsLinearAndClassicFormScales) {
    // The lookup reports an unknown name as null, while ease() returns t unchanged.
    EXPECT_EQ(easing::byName("wobble"), nullptr);
    EXPECT_DOUBLE_EQ(ease("wobble", 0.4), 0.4);
    // 100 -> 300 over 2 s, quadratic in, at 1 s: 100 + 200 * 0.25.
    EXPECT_DOUBLE_EQ(easing::classic(easing::quadIn, 1, 100, 200, 2), 150);
}

}  // namespace
}  // namespace pc
