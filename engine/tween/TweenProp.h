#pragma once
#include <optional>

namespace pc {

// The element properties a slide can move.
enum class TweenProp { x, y, scaleX, scaleY, alpha, rotation };

// One property of a slide: to `to`, from `from` (or from the current value when absent).
struct PropChange {
    TweenProp prop;
    double to = 0;
    std::optional<double> from = std::nullopt;
};

}  // namespace pc
