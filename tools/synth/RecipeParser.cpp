/*
 * Turns recipe text into finished sounds by walking its lines once with a stack of open blocks.
 * Tones gather in the block on top of the stack; when a block ends it is popped and its expanded
 * tones go to its parent, so nested repeats multiply from the inside out. The settings, seed and
 * random source of the current sound are shared by the steps and are set when the sound opens,
 * before anything inside it is read. The first error throws, and no sounds are returned.
 */
#include "tools/synth/RecipeParser.h"

#include <cmath>

#include "tools/synth/MusicSequencer.h"
#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeValue.h"
#include "tools/synth/SoundHeader.h"
#include "tools/synth/ToneStatement.h"

namespace pc {

// Each call uses a fresh parser, so sound names must be unique only within one text.
std::vector<SoundDefinition> RecipeParser::parse(std::string_view text) {
    return RecipeParser().run(text);
}

std::vector<SoundDefinition> RecipeParser::run(std::string_view text) {
    for (const RecipeLine& line : RecipeLine::readAll(text)) {
        statement(line);
    }
    if (!stack_.empty()) {
        throw RecipeError(stack_.back().line, "block is not closed with 'end'");
    }
    return std::move(sounds_);
}

void RecipeParser::statement(const RecipeLine& line) {
    // A line without words must hold at least one parameter, as params[0] is read here.
    if (line.words.empty()) {
        throw RecipeError(line.number, "a statement must start with a word, got '" +
                                           line.params[0].first + "=" + line.params[0].second +
                                           "'");
    }
    const std::string& head = line.words[0];
    const bool inMusic = !stack_.empty() && (stack_.back().kind == RecipeBlockKind::Track ||
                                             stack_.back().kind == RecipeBlockKind::Drum);
    // Inside a track or drum every line except a bare 'end' is music, so words such as 'tone' or
    // 'repeat' are not keywords there and go to MusicSequencer.
    if (inMusic) {
        if (head == "end" && line.words.size() == 1 && line.params.empty()) {
            endBlock(line);
        } else if (stack_.back().kind == RecipeBlockKind::Track) {
            MusicSequencer::noteLine(stack_.back(), line, current_);
        } else {
            MusicSequencer::patternLine(stack_.back(), line, current_);
        }
        return;
    }
    if (head == "sound") {
        beginSound(line);
    } else if (stack_.empty()) {
        throw RecipeError(line.number, "expected 'sound', got '" + head + "'");
    } else if (head == "tone") {
        tone(line);
    } else if (head == "repeat") {
        beginRepeat(line);
    } else if (head == "track") {
        requireMusic(line, "track");
        stack_.push_back(MusicSequencer::track(line));
    } else if (head == "drum") {
        requireMusic(line, "drum");
        stack_.push_back(MusicSequencer::drum(line));
    } else if (head == "end") {
        if (line.words.size() != 1 || !line.params.empty()) {
            throw RecipeError(line.number, "'end' takes nothing after it");
        }
        endBlock(line);
    } else {
        throw RecipeError(line.number, "unknown statement '" + head + "'");
    }
}

void RecipeParser::beginSound(const RecipeLine& line) {
    if (!stack_.empty()) {
        throw RecipeError(line.number, "'sound' inside another sound (missing 'end'?)");
    }
    SoundHeader header = SoundHeader::read(line, names_);
    current_ = std::move(header.sound);
    seed_ = header.seed;
    // Restarting the random source here keeps the jitter of a sound independent of the sounds
    // before it.
    random_ = NoiseSource(seed_ ^ 0x5bd1e995u);
    RecipeBlock block;
    block.kind = RecipeBlockKind::Sound;
    block.line = line.number;
    stack_.push_back(std::move(block));
}

void RecipeParser::tone(const RecipeLine& line) {
    ToneDefinition t = ToneStatement::read(line, 1, {});
    // SoundRenderer cross-fades a fill tone only in a loop; in an effect it would be rendered as a
    // plain tone.
    if (t.fill && !current_.loop) {
        throw RecipeError(line.number, "'fill' is only for loops");
    }
    stack_.back().tones.push_back(t);
}

void RecipeParser::beginRepeat(const RecipeLine& line) {
    if (line.words.size() != 2) {
        throw RecipeError(line.number, "'repeat' needs a count: repeat N step=SECONDS");
    }
    RecipeBlock b;
    b.kind = RecipeBlockKind::Repeat;
    b.line = line.number;
    b.count = RecipeValue::count(line.words[1], line.number, "repeat count");
    // Only rise and fade may be negative, for copies that fall in pitch or level.
    for (const auto& [key, value] : line.params) {
        if (key == "step") {
            b.step = RecipeValue::nonNegative(value, line.number, key);
        } else if (key == "jitter") {
            b.jitter = RecipeValue::nonNegative(value, line.number, key);
        } else if (key == "rise") {
            b.rise = RecipeValue::number(value, line.number, key);
        } else if (key == "fade") {
            b.fade = RecipeValue::number(value, line.number, key);
        } else if (key == "pitchjit") {
            b.pitchJitter = RecipeValue::nonNegative(value, line.number, key);
        } else if (key == "gainjit") {
            b.gainJitter = RecipeValue::nonNegative(value, line.number, key);
        } else {
            throw RecipeError(line.number, "unknown repeat parameter '" + key + "'");
        }
    }
    stack_.push_back(std::move(b));
}

void RecipeParser::requireMusic(const RecipeLine& line, const char* what) {
    if (current_.tempo <= 0.0) {
        throw RecipeError(line.number, std::string("'") + what + "' needs a sound with a tempo");
    }
    // back() is valid because statement() has already refused an empty stack.
    if (stack_.back().kind != RecipeBlockKind::Sound) {
        throw RecipeError(line.number, std::string("'") + what + "' must sit directly in a sound");
    }
}

void RecipeParser::endBlock(const RecipeLine& line) {
    if (stack_.empty()) {
        throw RecipeError(line.number, "'end' without a block");
    }
    // Popping first makes stack_.back() the parent that receives the tones. Only a sound can open
    // on an empty stack, so the other kinds have a parent.
    RecipeBlock b = std::move(stack_.back());
    stack_.pop_back();
    switch (b.kind) {
        case RecipeBlockKind::Sound:
            finishSound(b, line);
            return;
        case RecipeBlockKind::Repeat:
            expandRepeat(b);
            return;
        case RecipeBlockKind::Track:
        case RecipeBlockKind::Drum:
            MusicSequencer::expand(b, line, current_, stack_.back().tones);
            return;
    }
}

void RecipeParser::expandRepeat(const RecipeBlock& b) {
    std::vector<ToneDefinition>& parent = stack_.back().tones;
    // Each copy takes three draws even when a jitter is 0, so turning one jitter on does not
    // change the draws of the others. With step=0.5, rise=12 and no jitter, copy k=2 starts 1.0 s
    // later and 24 semitones higher, a factor of 4, so 440 Hz becomes 1760 Hz. A nested repeat is
    // already plain tones by now, so its jitter is the same in each copy.
    for (int k = 0; k < b.count; ++k) {
        double shift = k * b.step + b.jitter * random_.uniform();
        double semis = k * b.rise + b.pitchJitter * (2.0 * random_.uniform() - 1.0);
        double gain = k * b.fade + b.gainJitter * (2.0 * random_.uniform() - 1.0);
        for (ToneDefinition t : b.tones) {
            t.at += shift;
            t.gainDb += gain;
            ToneStatement::transpose(t, std::pow(2.0, semis / 12.0));
            parent.push_back(t);
        }
    }
}

void RecipeParser::finishSound(RecipeBlock& b, const RecipeLine& line) {
    if (b.tones.empty()) {
        throw RecipeError(line.number, "sound '" + current_.name + "' has no tones");
    }
    current_.tones = std::move(b.tones);
    std::uint32_t index = 0;
    for (ToneDefinition& t : current_.tones) {
        // Seeding after expansion gives each copy of a noise tone a seed from its own position;
        // inserting a tone therefore changes the seeds of those after it. Setting the lowest bit
        // keeps the seed from being 0.
        t.seed = (seed_ + 0x9e3779b9u * ++index) | 1u;
    }
    sounds_.push_back(std::move(current_));
    current_ = SoundDefinition{};
}

}  // namespace pc
