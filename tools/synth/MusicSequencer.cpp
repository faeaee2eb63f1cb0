/*
 * Lays out notes and drum patterns in beats and turns them into tones timed in seconds. An opening
 * line makes a block through track or drum, each following line goes through noteLine or
 * patternLine, and expand closes the block. The block carries the state between lines: pos is the
 * running beat, barStart the beat where the current bar began, so a bar may run over several
 * lines. Tones collect in the block and reach the parent only in expand, after the length checks.
 */
#include "tools/synth/MusicSequencer.h"

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "tools/synth/DrumKit.h"
#include "tools/synth/Pitch.h"
#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeValue.h"
#include "tools/synth/ToneStatement.h"

namespace pc {

namespace {

constexpr double kEpsilon = RecipeValue::kEpsilon;

// Stream output drops trailing zeros, so messages say 3.5 and not 3.500000.
std::string beatsText(double beats) {
    std::ostringstream out;
    out << beats;
    return out.str();
}

// Tempo counts beats per minute: 120 gives 0.5 seconds.
double beatSeconds(const SoundDefinition& sound) {
    return 60.0 / sound.tempo;
}

void musicParams(RecipeBlock& b, const RecipeLine& line) {
    for (const auto& [key, value] : line.params) {
        if (key == "transpose") {
            b.transpose = RecipeValue::number(value, line.number, key);
        } else if (key == "gate") {
            b.gate = RecipeValue::positive(value, line.number, key);
        } else if (key == "times") {
            b.times = RecipeValue::count(value, line.number, key);
        } else if (key == "start") {
            b.start = RecipeValue::nonNegative(value, line.number, key);
        } else if (key == "grid" && b.kind == RecipeBlockKind::Drum) {
            b.grid = RecipeValue::positive(value, line.number, key);
        } else if (key == "gain" && b.kind == RecipeBlockKind::Drum) {
            b.gainDb = RecipeValue::number(value, line.number, key);
        } else if (b.kind == RecipeBlockKind::Drum) {
            // Nothing else reads a drum's parameters, so an unknown key must be caught here. A
            // track's other keys belong to its tone and are passed over.
            throw RecipeError(line.number, "unknown drum parameter '" + key + "'");
        }
    }
}

void barLine(RecipeBlock& b, int line, const SoundDefinition& sound) {
    double inBar = b.pos - b.barStart;
    // Summed grid steps and note lengths may be off by rounding, hence the tolerance. A bar line
    // with no beats before it fails too, so a block cannot open with one.
    if (std::abs(inBar - sound.beats) > kEpsilon) {
        throw RecipeError(line, "bar has " + beatsText(inBar) + " beats, expected " +
                                    std::to_string(sound.beats));
    }
    b.barStart = b.pos;
    b.sawBarLine = true;
}

}  // namespace

RecipeBlock MusicSequencer::track(const RecipeLine& line) {
    RecipeBlock b;
    b.kind = RecipeBlockKind::Track;
    b.line = line.number;
    static const std::set<std::string> kTrackKeys = {"transpose", "gate", "times", "start"};
    for (const auto& [key, value] : line.params) {
        // Checked before the tone is read, because noteLine overwrites these three fields for each
        // note.
        if (key == "at" || key == "dur" || key == "freq") {
            throw RecipeError(line.number, "'" + key + "' is set by the notes of a track");
        }
    }
    b.base = ToneStatement::read(line, 1, kTrackKeys);
    if (b.base.fill) {
        throw RecipeError(line.number, "'fill' is not for tracks");
    }
    musicParams(b, line);
    return b;
}

RecipeBlock MusicSequencer::drum(const RecipeLine& line) {
    if (line.words.size() != 2) {
        throw RecipeError(line.number,
                          "'drum' needs a kind: drum kick|snare|hat|shaker|clap|tick|tom");
    }
    RecipeBlock b;
    b.kind = RecipeBlockKind::Drum;
    b.line = line.number;
    b.drumKind = line.words[1];
    // A trial hit whose tones are thrown away; it reports a bad kind at the opening line, even if
    // no pattern follows.
    if (!DrumKit::hit(b.drumKind, 0.0, 0.0)) {
        throw RecipeError(line.number, "unknown drum '" + b.drumKind + "'");
    }
    musicParams(b, line);
    return b;
}

void MusicSequencer::noteLine(RecipeBlock& b, const RecipeLine& line,
                              const SoundDefinition& sound) {
    if (!line.params.empty()) {
        throw RecipeError(line.number, "unexpected '" + line.params[0].first + "=' in a track");
    }
    for (const std::string& word : line.words) {
        if (word == "|") {
            barLine(b, line.number, sound);
            continue;
        }
        std::string notes = word;
        if (auto colon = word.find(':'); colon != std::string::npos) {
            notes = word.substr(0, colon);
            // The length stays in force for later words and lines until another is given: in "C4:2
            // E4", E4 also lasts 2 beats.
            b.lastLength =
                RecipeValue::positive(word.substr(colon + 1), line.number, "note length");
        }
        // A rest adds no tone but still moves pos, and may set the length, as in "-:2".
        if (notes != "-") {
            std::size_t start = 0;
            while (true) {
                std::size_t plus = notes.find('+', start);
                // Without another plus, the count is huge and substr stops at the end of the text.
                // A stray plus leaves an empty name, which is refused as a bad note.
                std::string name = notes.substr(start, plus - start);
                auto f = noteFrequency(name);
                if (!f) {
                    throw RecipeError(line.number, "bad note '" + name + "'");
                }
                ToneDefinition t = b.base;
                t.line = line.number;
                // All notes of a chord get the same time, as pos moves only after the loop. At
                // tempo 120, start 0, pos 2, length 1 and gate 0.9, the tone starts at 1.0 s and
                // lasts 0.45 s.
                t.at = (b.start + b.pos) * beatSeconds(sound);
                t.dur = b.lastLength * b.gate * beatSeconds(sound);
                // Transpose counts semitones, so 12 doubles the frequency.
                t.freq = Sweep(*f * std::pow(2.0, b.transpose / 12.0));
                b.tones.push_back(t);
                if (plus == std::string::npos) {
                    break;
                }
                start = plus + 1;
            }
        }
        // Moves by the full length; the gate shortens the sound, not the time to the next note.
        b.pos += b.lastLength;
    }
}

void MusicSequencer::patternLine(RecipeBlock& b, const RecipeLine& line,
                                 const SoundDefinition& sound) {
    if (!line.params.empty()) {
        throw RecipeError(line.number,
                          "unexpected '" + line.params[0].first + "=' in a drum pattern");
    }
    for (const std::string& word : line.words) {
        // Spaces between words take no time, so they can group steps freely.
        for (char c : word) {
            if (c == '|') {
                barLine(b, line.number, sound);
                continue;
            }
            // Accents in dB on top of the block's gain: with gain -3, X plays at 1 and o at -10.
            double gain = 0.0;
            if (c == 'x') {
                gain = 0.0;
            } else if (c == 'X') {
                gain = 4.0;
            } else if (c == 'o') {
                gain = -7.0;
            } else if (c != '.') {
                throw RecipeError(line.number,
                                  std::string("bad drum step '") + c + "' (x X o . |)");
            }
            if (c != '.') {
                double at = (b.start + b.pos) * beatSeconds(sound);
                std::vector<ToneDefinition> hit = DrumKit::hit(b.drumKind, at, b.gainDb + gain)
                                                      .value_or(std::vector<ToneDefinition>{});
                for (ToneDefinition t : hit) {
                    t.line = line.number;
                    b.tones.push_back(t);
                }
            }
            // A dot is a silent step and moves on as well; with grid 0.5, a bar of 4 beats needs
            // eight steps.
            b.pos += b.grid;
        }
    }
}

void MusicSequencer::expand(const RecipeBlock& b, const RecipeLine& line,
                            const SoundDefinition& sound, std::vector<ToneDefinition>& parent) {
    // Applies only to blocks that use bar lines. A remainder near zero means the last bar was just
    // closed.
    if (b.sawBarLine && b.pos - b.barStart > kEpsilon &&
        std::abs(b.pos - b.barStart - sound.beats) > kEpsilon) {
        // A last bar without a closing bar line is still checked.
        throw RecipeError(line.number, "last bar has " + beatsText(b.pos - b.barStart) +
                                           " beats, expected " + std::to_string(sound.beats));
    }
    // The start offset counts once, while the content counts for every repeat: start 2, pos 4 and
    // times 3 make 14 beats. A sound with zero bars has no limit.
    double total = b.start + b.pos * b.times;
    if (sound.bars > 0 && total > sound.bars * sound.beats + kEpsilon) {
        throw RecipeError(b.line, "runs " + beatsText(total) + " beats, past the end of " +
                                      std::to_string(sound.bars) + " bars");
    }
    for (int k = 0; k < b.times; ++k) {
        for (ToneDefinition t : b.tones) {
            // The tone's time already includes the start, so each repeat adds only the block's
            // length: for 4 beats at tempo 120, copies lie 2 s apart.
            t.at += k * b.pos * beatSeconds(sound);
            parent.push_back(t);
        }
    }
}

}  // namespace pc
