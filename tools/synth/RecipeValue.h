#pragma once

#include <string>
#include <utility>

#include "tools/synth/Sweep.h"

namespace pc {

// Reads the values of recipe parameters; each throws RecipeError naming the line and `what`.
class RecipeValue {
  public:
    // Tolerance for comparing lengths and beat counts.
    static constexpr double kEpsilon = 1e-6;

    // Any finite decimal number.
    static double number(const std::string& text, int line, const std::string& what);
    // A number above 0.
    static double positive(const std::string& text, int line, const std::string& what);
    // A number at or above 0.
    static double nonNegative(const std::string& text, int line, const std::string& what);
    // A whole number from 1 to 100000.
    static int count(const std::string& text, int line, const std::string& what);
    // A frequency in Hz (above 0) or a note name.
    static double frequency(const std::string& text, int line, const std::string& what);
    // "A>B>C": frequencies moving through the points.
    static Sweep sweep(const std::string& text, int line, const std::string& what);
    // "A:B": two numbers at or above 0.
    static std::pair<double, double> pair(const std::string& text, int line,
                                          const std::string& what);
};

}  // namespace pc
