/*
 * Builds a tone from the words and parameters of a line, starting from the defaults in
 * ToneDefinition. Bare words switch flags on and key=value pairs set fields; both helpers return
 * false for a name they do not know, and read() turns that into an error with the line number. The
 * noise seed is not set here: RecipeParser assigns it once all blocks of a sound are expanded.
 */
#include "tools/synth/ToneStatement.h"

#include <map>
#include <tuple>

#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeValue.h"

namespace pc {

namespace {

Wave parseWave(const std::string& text, int line) {
    static const std::map<std::string, Wave> kWaves = {
        {"sine", Wave::Sine}, {"tri", Wave::Triangle}, {"square", Wave::Square},
        {"saw", Wave::Saw},   {"noise", Wave::Noise},  {"pink", Wave::Pink}};
    auto it = kWaves.find(text);
    // The lookup is exact, so "Sine" is refused.
    if (it == kWaves.end()) {
        throw RecipeError(line,
                          "unknown wave '" + text + "' (sine, tri, square, saw, noise, pink)");
    }
    return it->second;
}

// Applies one tone parameter; false when the key is not a tone parameter.
bool applyToneParam(ToneDefinition& tone, const std::string& key, const std::string& value,
                    int line) {
    if (key == "at") {
        tone.at = RecipeValue::nonNegative(value, line, key);
    } else if (key == "dur") {
        tone.dur = RecipeValue::positive(value, line, key);
    } else if (key == "wave") {
        tone.wave = parseWave(value, line);
    } else if (key == "duty") {
        tone.duty = RecipeValue::number(value, line, key);
        // Both ends are excluded because a square wave needs a high and a low part; at 0 or 1 it
        // would be one constant level, which the renderer's offset removal cancels.
        if (tone.duty <= 0.0 || tone.duty >= 1.0) {
            throw RecipeError(line, "duty must lie between 0 and 1: '" + value + "'");
        }
    } else if (key == "freq") {
        tone.freq = RecipeValue::sweep(value, line, key);
    } else if (key == "a") {
        tone.attack = RecipeValue::nonNegative(value, line, key);
    } else if (key == "d") {
        tone.decay = RecipeValue::nonNegative(value, line, key);
    } else if (key == "s") {
        tone.sustain = RecipeValue::nonNegative(value, line, key);
        // The decay falls from full level to the sustain, so above 1 it would rise instead.
        if (tone.sustain > 1.0) {
            throw RecipeError(line, "sustain must lie between 0 and 1: '" + value + "'");
        }
    } else if (key == "r") {
        tone.release = RecipeValue::nonNegative(value, line, key);
    } else if (key == "vib") {
        // The order is rate, then depth: "5:0.5" is 5 Hz and half a semitone either way.
        std::tie(tone.vibRate, tone.vibDepth) = RecipeValue::pair(value, line, key);
    } else if (key == "trem") {
        std::tie(tone.tremRate, tone.tremDepth) = RecipeValue::pair(value, line, key);
        // A depth above 1 would take the tremolo gain below 0 at its lowest point and flip the
        // signal.
        if (tone.tremDepth > 1.0) {
            throw RecipeError(line, "tremolo depth must lie between 0 and 1: '" + value + "'");
        }
    } else if (key == "fm") {
        // The first number is the modulator's ratio to the tone frequency and the second its depth
        // in radians. Only the sine wave uses them.
        std::tie(tone.fmRatio, tone.fmIndex) = RecipeValue::pair(value, line, key);
    } else if (key == "lp") {
        tone.lowPass = RecipeValue::sweep(value, line, key);
    } else if (key == "hp") {
        tone.highPass = RecipeValue::sweep(value, line, key);
    } else if (key == "bp") {
        tone.bandPass = RecipeValue::sweep(value, line, key);
    } else if (key == "q") {
        tone.q = RecipeValue::positive(value, line, key);
    } else if (key == "gain") {
        tone.gainDb = RecipeValue::number(value, line, key);
    } else if (key == "drive") {
        tone.drive = RecipeValue::nonNegative(value, line, key);
    } else {
        return false;
    }
    return true;
}

// Flags can only be switched on; a line has no word to clear one.
bool applyToneFlag(ToneDefinition& tone, const std::string& word) {
    if (word == "steep") {
        tone.steep = true;
    } else if (word == "fill") {
        tone.fill = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace

ToneDefinition ToneStatement::read(const RecipeLine& line, std::size_t firstWord,
                                   const std::set<std::string>& skip) {
    ToneDefinition t;
    t.line = line.number;
    // Words before firstWord belong to the caller, such as the statement name itself.
    for (std::size_t i = firstWord; i < line.words.size(); ++i) {
        if (!applyToneFlag(t, line.words[i])) {
            throw RecipeError(line.number, "unknown word '" + line.words[i] + "'");
        }
    }
    for (const auto& [key, value] : line.params) {
        // Skipped keys are passed over without any check, so the caller has to read and validate
        // them itself.
        if (skip.count(key)) {
            continue;
        }
        if (!applyToneParam(t, key, value, line.number)) {
            throw RecipeError(line.number, "unknown parameter '" + key + "'");
        }
    }
    return t;
}

// Filters move with the pitch so the tone keeps its colour: a factor of 2 turns 440 Hz with a 2000
// Hz low-pass into 880 Hz with 4000 Hz. This also makes a repeat's rise audible on filtered noise,
// which has no pitch of its own. A filter that is off has no points and stays off. The fm ratio
// and vibrato depth are relative to the frequency and need no change.
void ToneStatement::transpose(ToneDefinition& tone, double factor) {
    tone.freq.scale(factor);
    tone.lowPass.scale(factor);
    tone.highPass.scale(factor);
    tone.bandPass.scale(factor);
}

}  // namespace pc
