/*
 * Eases a progress value by name. timelineEase splits a name such as "quadInOut" into a base and a
 * mode, and derives the Out and InOut shapes from the base's In curve; a name that fits no such
 * pair returns t unchanged.
 */
#include "engine/timeline/TimelineEasing.h"

#include <cmath>

namespace pc {

namespace {

// The standard equations with begin 0, change 1, duration 1.
double quadIn(double t) { return t * t; }
double strongIn(double t) { return t * t * t * t * t; }
double backIn(double t) {
    const double s = 1.70158;
    return t * t * ((s + 1) * t - s);
}
double bounceOut(double t) {
    // The factor is 2.75 squared, so this arc reaches 1 at t = 1 / 2.75, where the next one
    // starts.
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double elasticIn(double t) {
    // The formula gives about -0.0005 at t = 0, so the ends are settled separately.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const double p = 0.3, s = p / 4;
    t -= 1;
    return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * M_PI) / p));
}

using Fn = double (*)(double);
double outOf(Fn in, double t) { return 1 - in(1 - t); }
// For quad, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
double inOutOf(Fn in, double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

double timelineEase(std::string_view name, double t) {
    struct Entry {
        std::string_view base;
        Fn in;
    };
    static const Entry kinds[] = {{"quad", quadIn}, {"strong", strongIn}, {"back", backIn},
                                  {"bounce", bounceIn}, {"elastic", elasticIn}};
    for (auto& k : kinds) {
        if (name.substr(0, k.base.size()) != k.base) continue;
        std::string_view mode = name.substr(k.base.size());
        if (mode == "In") return k.in(t);
        if (mode == "Out") return outOf(k.in, t);
        if (mode == "InOut") return inOutOf(k.in, t);
    }
    return t;
}

}  // namespace pc
