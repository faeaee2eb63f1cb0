#pragma once
#include <string_view>

namespace pc {

// Easing curves: pure functions mapping progress t in 0..1 to eased progress, with
// f(0) = 0 and f(1) = 1 exactly (inputs outside 0..1 are clamped). Back and elastic
// overshoot inside the interval.
using EaseFn = double (*)(double);

namespace easing {

double none(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double strongIn(double t);  // quintic
double strongOut(double t);
double strongInOut(double t);
double backIn(double t);  // overshoot 1.70158
double backOut(double t);
double backInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
double elasticIn(double t);  // amplitude 1, period 0.3 (in-out: 0.45)
double elasticOut(double t);
double elasticInOut(double t);

// The curve with that name ("none", "quadIn" ... "elasticInOut"), or nullptr if unknown.
EaseFn byName(std::string_view name);

// Classic form: value at time t of a change from b by c over duration d.
inline double classic(EaseFn f, double t, double b, double c, double d) {
    return b + c * f(d > 0 ? t / d : 1.0);
}

}  // namespace easing

// Eased progress for a named curve; an unknown name is linear.
double ease(std::string_view name, double t);

}  // namespace pc
