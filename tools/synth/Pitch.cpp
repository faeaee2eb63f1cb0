/*
 * Parses a letter, an optional sharp or flat and a one-digit octave into a semitone number, then
 * into hertz.
 */
#include "tools/synth/Pitch.h"

#include <cmath>

namespace pc {

std::optional<double> noteFrequency(std::string_view name) {
    if (name.size() < 2) {
        return std::nullopt;
    }
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = name[0];
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    int semitone = kSteps[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Guards the reads below; "Bb" ends here for lack of an octave.
    if (i >= name.size()) {
        return std::nullopt;
    }
    bool negative = false;
    if (name[i] == '-') {
        negative = true;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') {
        return std::nullopt;
    }
    int octave = (name[i] - '0') * (negative ? -1 : 1);
    // A4 gives 5 * 12 + 9 = 69, hence 440 Hz; Cb4 gives 59, the same as B3.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace pc
