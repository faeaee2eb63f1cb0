/*
 * Defines the easing curves and the lookup of a curve by name. Each public curve passes its
 * formula to guarded, which answers the end points itself, so a formula only sees progress
 * strictly between 0 and 1. byName gives a function pointer that a caller can keep, while ease()
 * repeats the lookup on each call.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <utility>

namespace pc {
namespace easing {

namespace {

constexpr double kBack = 1.70158;
constexpr double kTwoPi = 2.0 * M_PI;

// Clamps t to 0..1 and settles the end points exactly (NaN counts as 0).
template <class F>
double guarded(double t, F f) {
    // The negated test is what catches NaN, for which t > 0 is false.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return f(t);
}

double bounceOutRaw(double t) {
    // Four parabolas that meet at 1, as 7.5625 is 2.75 squared. The later ones bottom out at 0.75,
    // 0.9375 and 0.984375, each a smaller bounce.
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

}  // namespace

double none(double t) {
    return guarded(t, [](double t) { return t; });
}
double quadIn(double t) {
    return guarded(t, [](double t) { return t * t; });
}
double quadOut(double t) {
    return guarded(t, [](double t) { return -t * (t - 2); });
}
double quadInOut(double t) {
    return guarded(t, [](double t) {
        if (t < 0.5) return 2 * t * t;
        // At t = 0.5 both halves give 0.5; at 0.75 this one gives -1 + 2.5 * 0.75 = 0.875.
        return -1 + (4 - 2 * t) * t;
    });
}
double strongIn(double t) {
    return guarded(t, [](double t) { return t * t * t * t * t; });
}
double strongOut(double t) {
    return guarded(t, [](double t) {
        double u = t - 1;
        return u * u * u * u * u + 1;
    });
}
double strongInOut(double t) {
    return guarded(t, [](double t) {
        if (t < 0.5) return 16 * t * t * t * t * t;
        double u = t - 1;
        // u is negative here, so the odd power pulls the value below 1: t = 0.75 gives 1 - 16 /
        // 1024 = 0.984375.
        return 16 * u * u * u * u * u + 1;
    });
}
double backIn(double t) {
    // Negative while t is below kBack / (kBack + 1), about 0.63: t = 0.5 gives about -0.088.
    return guarded(t, [](double t) { return t * t * ((kBack + 1) * t - kBack); });
}
double backOut(double t) {
    return guarded(t, [](double t) {
        double u = t - 1;
        return u * u * ((kBack + 1) * u + kBack) + 1;
    });
}
double backInOut(double t) {
    return guarded(t, [](double t) {
        // A larger overshoot than backIn's, as each half is drawn at half height. The halves meet
        // at 0.5 whatever s is.
        double s = kBack * 1.525;
        double u = t * 2;
        if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
        u -= 2;
        return 0.5 * (u * u * ((s + 1) * u + s) + 2);
    });
}
double bounceOut(double t) {
    return guarded(t, [](double t) { return bounceOutRaw(t); });
}
double bounceIn(double t) {
    return guarded(t, [](double t) { return 1 - bounceOutRaw(1 - t); });
}
double bounceInOut(double t) {
    return guarded(t, [](double t) {
        // Each half runs a full bounce at double speed and half height, so t = 0.25 gives half of
        // bounceIn(0.5), about 0.117.
        if (t < 0.5) return (1 - bounceOutRaw(1 - 2 * t)) * 0.5;
        return bounceOutRaw(2 * t - 1) * 0.5 + 0.5;
    });
}
double elasticIn(double t) {
    return guarded(t, [](double t) {
        // s is a quarter period, which makes the sine -1 at t = 1 and the result 1. At t = 0 the
        // formula would give about -0.0005, which guarded replaces with 0.
        const double p = 0.3, s = p / 4;
        double u = t - 1;
        return -(std::pow(2, 10 * u) * std::sin((u - s) * kTwoPi / p));
    });
}
double elasticOut(double t) {
    return guarded(t, [](double t) {
        const double p = 0.3, s = p / 4;
        return std::pow(2, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
    });
}
double elasticInOut(double t) {
    return guarded(t, [](double t) {
        const double p = 0.3 * 1.5, s = p / 4;
        double u = t * 2 - 1;
        // As u nears 0 the sine nears -1, so both branches come to 0.5 and join.
        if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * kTwoPi / p);
        return 0.5 * std::pow(2, -10 * u) * std::sin((u - s) * kTwoPi / p) + 1;
    });
}

EaseFn byName(std::string_view name) {
    static constexpr std::pair<std::string_view, EaseFn> table[] = {{"none", none},
                                                                    {"quadIn", quadIn},
                                                                    {"quadOut", quadOut},
                                                                    {"quadInOut", quadInOut},
                                                                    {"strongIn", strongIn},
                                                                    {"strongOut", strongOut},
                                                                    {"strongInOut", strongInOut},
                                                                    {"backIn", backIn},
                                                                    {"backOut", backOut},
                                                                    {"backInOut", backInOut},
                                                                    {"bounceIn", bounceIn},
                                                                    {"bounceOut", bounceOut},
                                                                    {"bounceInOut", bounceInOut},
                                                                    {"elasticIn", elasticIn},
                                                                    {"elasticOut", elasticOut},
                                                                    {"elasticInOut", elasticInOut}};
    // Names match exactly, case included.
    for (auto& [n, f] : table)
        if (n == name) return f;
    return nullptr;
}

}  // namespace easing

double ease(std::string_view name, double t) {
    EaseFn f = easing::byName(name);
    return (f ? f : easing::none)(t);
}

}  // namespace pc
