#pragma once

#include <optional>
#include <string_view>

namespace pc {

// Frequency in Hz of a note name such as "A4", "C#5" or "Bb3" (equal
// temperament, A4 = 440 Hz); nothing when the text is not a note name.
std::optional<double> noteFrequency(std::string_view name);

}  // namespace pc
