/*
 * Turns parameter text into checked numbers, with number() as the common base that the range
 * checks build on. A sweep or pair is split first and its parts go through the same checks, so a
 * bad part is reported with the parameter name and line of the whole value.
 */
#include "tools/synth/RecipeValue.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "tools/synth/Pitch.h"
#include "tools/synth/RecipeError.h"

namespace pc {

double RecipeValue::number(const std::string& text, int line, const std::string& what) {
    double value = 0.0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character it cannot use, so ptr must reach the end or "12abc"
    // would pass as 12. It also accepts "inf" and "nan", which isfinite rejects.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        throw RecipeError(line, "bad number for " + what + ": '" + text + "'");
    }
    return value;
}

double RecipeValue::positive(const std::string& text, int line, const std::string& what) {
    double v = number(text, line, what);
    if (v <= 0.0) {
        throw RecipeError(line, what + " must be above 0: '" + text + "'");
    }
    return v;
}

double RecipeValue::nonNegative(const std::string& text, int line, const std::string& what) {
    double v = number(text, line, what);
    if (v < 0.0) {
        throw RecipeError(line, what + " must not be negative: '" + text + "'");
    }
    return v;
}

int RecipeValue::count(const std::string& text, int line, const std::string& what) {
    double v = number(text, line, what);
    // The upper limit also keeps the cast to int in range. "1e3" gives 1000, while "2.5" is
    // refused.
    if (v < 1.0 || v != std::floor(v) || v > 100000.0) {
        throw RecipeError(line, what + " must be a whole number from 1: '" + text + "'");
    }
    return static_cast<int>(v);
}

double RecipeValue::frequency(const std::string& text, int line, const std::string& what) {
    // Note names are tried first; only other text has to parse as a number.
    if (auto f = noteFrequency(text)) {
        return *f;
    }
    double v = 0.0;
    try {
        v = number(text, line, what);
    } catch (const RecipeError&) {
        throw RecipeError(line, "bad frequency or note for " + what + ": '" + text + "'");
    }
    if (v <= 0.0) {
        throw RecipeError(line, what + " must be above 0 Hz: '" + text + "'");
    }
    return v;
}

Sweep RecipeValue::sweep(const std::string& text, int line, const std::string& what) {
    std::vector<double> points;
    std::size_t start = 0;
    while (true) {
        std::size_t gt = text.find('>', start);
        // For "800>200" this takes "800", then starts again at 4. On the last point gt is npos,
        // and substr cuts the huge count down to the rest of the text.
        points.push_back(frequency(text.substr(start, gt - start), line, what));
        if (gt == std::string::npos) {
            break;
        }
        start = gt + 1;
    }
    return Sweep(std::move(points));
}

std::pair<double, double> RecipeValue::pair(const std::string& text, int line,
                                            const std::string& what) {
    auto colon = text.find(':');
    if (colon == std::string::npos) {
        throw RecipeError(line, what + " needs two numbers as A:B, got '" + text + "'");
    }
    // Only the first colon splits, so "1:2:3" fails on "2:3".
    return {nonNegative(text.substr(0, colon), line, what),
            nonNegative(text.substr(colon + 1), line, what)};
}

}  // namespace pc
