/*
 * Reads the opening line of a sound into its settings and noise seed. Words are checked first,
 * then each parameter on its own, and last the rules that tie tempo, bars, length and loop
 * together, since the parameters may come in any order. The set of names belongs to the caller and
 * carries over from one sound to the next, which is how duplicates are found.
 */
#include "tools/synth/SoundHeader.h"

#include <cmath>
#include <tuple>

#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeValue.h"

namespace pc {

namespace {

bool validName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::uint32_t nameSeed(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast makes the hash the same whether char is signed or not. Renaming a sound changes
        // its noise and jitter unless the recipe sets a seed.
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return h;
}

}  // namespace

SoundHeader SoundHeader::read(const RecipeLine& line, std::set<std::string>& names) {
    if (line.words.size() < 2) {
        throw RecipeError(line.number, "'sound' needs a name");
    }
    SoundHeader header;
    SoundDefinition& s = header.sound;
    s.name = line.words[1];
    s.line = line.number;
    if (!validName(s.name)) {
        throw RecipeError(line.number,
                          "bad sound name '" + s.name + "' (letters, digits, _ and - only)");
    }
    if (!names.insert(s.name).second) {
        throw RecipeError(line.number, "sound '" + s.name + "' is defined twice");
    }
    for (std::size_t i = 2; i < line.words.size(); ++i) {
        if (line.words[i] == "loop") {
            s.loop = true;
        } else {
            throw RecipeError(line.number, "unknown word '" + line.words[i] + "' after sound name");
        }
    }
    // Set before the parameters are read, so that an explicit seed replaces it.
    header.seed = nameSeed(s.name);
    for (const auto& [key, value] : line.params) {
        if (key == "rate") {
            double r = RecipeValue::number(value, line.number, key);
            if (r != 22050.0 && r != 44100.0) {
                throw RecipeError(line.number, "rate must be 22050 or 44100: '" + value + "'");
            }
            s.rate = static_cast<int>(r);
        } else if (key == "length") {
            s.length = RecipeValue::positive(value, line.number, key);
        } else if (key == "peak") {
            s.peakDb = RecipeValue::number(value, line.number, key);
            // SoundRenderer scales the mix to this peak, so a level above 0 would push samples
            // outside [-1, 1].
            if (s.peakDb > 0.0) {
                throw RecipeError(line.number, "peak must be at or below 0 dBFS: '" + value + "'");
            }
        } else if (key == "xfade") {
            s.xfade = RecipeValue::nonNegative(value, line.number, key);
        } else if (key == "echo") {
            std::tie(s.echoDelay, s.echoFeedback) = RecipeValue::pair(value, line.number, key);
            // At 1 or more the echoes would not die away.
            if (s.echoFeedback >= 1.0) {
                throw RecipeError(line.number, "echo feedback must be below 1: '" + value + "'");
            }
        } else if (key == "tempo") {
            s.tempo = RecipeValue::positive(value, line.number, key);
        } else if (key == "beats") {
            s.beats = RecipeValue::count(value, line.number, key);
        } else if (key == "bars") {
            s.bars = RecipeValue::count(value, line.number, key);
        } else if (key == "seed") {
            header.seed = static_cast<std::uint32_t>(RecipeValue::count(value, line.number, key));
        } else {
            throw RecipeError(line.number, "unknown sound parameter '" + key + "'");
        }
    }
    // Tempo and bars fix the length: 8 bars of 4 beats at 120 beats per minute last 16 s. A length
    // given as well must agree within kEpsilon and is then replaced by the computed value. Tempo
    // without bars is allowed and leaves the length as given.
    if (s.tempo > 0.0 && s.bars > 0) {
        double barsLength = s.bars * s.beats * 60.0 / s.tempo;
        if (s.length > 0.0 && std::abs(s.length - barsLength) > RecipeValue::kEpsilon) {
            throw RecipeError(line.number, "length does not match bars at this tempo");
        }
        s.length = barsLength;
    } else if (s.bars > 0) {
        throw RecipeError(line.number, "bars need a tempo");
    }
    // A loop cannot take its length from its tones, because tails are wrapped around that length.
    if (s.loop && s.length <= 0.0) {
        throw RecipeError(line.number, "a loop needs a length (or tempo and bars)");
    }
    return header;
}

}  // namespace pc
