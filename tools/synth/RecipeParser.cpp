#include "tools/synth/RecipeParser.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "tools/synth/DrumKit.h"
#include "tools/synth/NoiseSource.h"
#include "tools/synth/Pitch.h"
#include "tools/synth/RecipeError.h"

namespace pc {

namespace {

constexpr double kEpsilon = 1e-6;

std::string beatsText(double beats) {
    std::ostringstream out;
    out << beats;
    return out.str();
}

struct Line {
    int number = 0;
    std::vector<std::string> words;                   // positional words
    std::vector<std::pair<std::string, std::string>> params;  // key=value, in order
};

Line splitLine(std::string_view text, int number) {
    Line line;
    line.number = number;
    // A comment starts at a '#' that begins a word, so sharps (C#5) survive.
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '#' && (k == 0 || text[k - 1] == ' ' || text[k - 1] == '\t')) {
            text = text.substr(0, k);
            break;
        }
    }
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) {
            ++i;
        }
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            ++i;
        }
        if (i > start) {
            std::string word(text.substr(start, i - start));
            auto eq = word.find('=');
            if (eq != std::string::npos && eq > 0) {
                line.params.emplace_back(word.substr(0, eq), word.substr(eq + 1));
            } else {
                line.words.push_back(std::move(word));
            }
        }
    }
    return line;
}

double parseNumber(const std::string& text, int line, const std::string& what) {
    double value = 0.0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        throw RecipeError(line, "bad number for " + what + ": '" + text + "'");
    }
    return value;
}

double parsePositive(const std::string& text, int line, const std::string& what) {
    double v = parseNumber(text, line, what);
    if (v <= 0.0) {
        throw RecipeError(line, what + " must be above 0: '" + text + "'");
    }
    return v;
}

double parseNonNegative(const std::string& text, int line, const std::string& what) {
    double v = parseNumber(text, line, what);
    if (v < 0.0) {
        throw RecipeError(line, what + " must not be negative: '" + text + "'");
    }
    return v;
}

int parseCount(const std::string& text, int line, const std::string& what) {
    double v = parseNumber(text, line, what);
    if (v < 1.0 || v != std::floor(v) || v > 100000.0) {
        throw RecipeError(line, what + " must be a whole number from 1: '" + text + "'");
    }
    return static_cast<int>(v);
}

// A frequency in Hz or a note name.
double parseFrequency(const std::string& text, int line, const std::string& what) {
    if (auto f = noteFrequency(text)) {
        return *f;
    }
    double v = 0.0;
    try {
        v = parseNumber(text, line, what);
    } catch (const RecipeError&) {
        throw RecipeError(line, "bad frequency or note for " + what + ": '" + text + "'");
    }
    if (v <= 0.0) {
        throw RecipeError(line, what + " must be above 0 Hz: '" + text + "'");
    }
    return v;
}

// "A>B>C": frequencies moving through the points.
Sweep parseSweep(const std::string& text, int line, const std::string& what) {
    std::vector<double> points;
    std::size_t start = 0;
    while (true) {
        std::size_t gt = text.find('>', start);
        points.push_back(parseFrequency(text.substr(start, gt - start), line, what));
        if (gt == std::string::npos) {
            break;
        }
        start = gt + 1;
    }
    return Sweep(std::move(points));
}

// "A:B": two numbers.
std::pair<double, double> parsePair(const std::string& text, int line, const std::string& what) {
    auto colon = text.find(':');
    if (colon == std::string::npos) {
        throw RecipeError(line, what + " needs two numbers as A:B, got '" + text + "'");
    }
    return {parseNonNegative(text.substr(0, colon), line, what),
            parseNonNegative(text.substr(colon + 1), line, what)};
}

Wave parseWave(const std::string& text, int line) {
    static const std::map<std::string, Wave> kWaves = {
        {"sine", Wave::Sine}, {"tri", Wave::Triangle}, {"square", Wave::Square},
        {"saw", Wave::Saw},   {"noise", Wave::Noise},  {"pink", Wave::Pink}};
    auto it = kWaves.find(text);
    if (it == kWaves.end()) {
        throw RecipeError(line, "unknown wave '" + text + "' (sine, tri, square, saw, noise, pink)");
    }
    return it->second;
}

// Applies one tone parameter; false when the key is not a tone parameter.
bool applyToneParam(ToneSpec& tone, const std::string& key, const std::string& value, int line) {
    if (key == "at") {
        tone.at = parseNonNegative(value, line, key);
    } else if (key == "dur") {
        tone.dur = parsePositive(value, line, key);
    } else if (key == "wave") {
        tone.wave = parseWave(value, line);
    } else if (key == "duty") {
        tone.duty = parseNumber(value, line, key);
        if (tone.duty <= 0.0 || tone.duty >= 1.0) {
            throw RecipeError(line, "duty must lie between 0 and 1: '" + value + "'");
        }
    } else if (key == "freq") {
        tone.freq = parseSweep(value, line, key);
    } else if (key == "a") {
        tone.attack = parseNonNegative(value, line, key);
    } else if (key == "d") {
        tone.decay = parseNonNegative(value, line, key);
    } else if (key == "s") {
        tone.sustain = parseNonNegative(value, line, key);
        if (tone.sustain > 1.0) {
            throw RecipeError(line, "sustain must lie between 0 and 1: '" + value + "'");
        }
    } else if (key == "r") {
        tone.release = parseNonNegative(value, line, key);
    } else if (key == "vib") {
        std::tie(tone.vibRate, tone.vibDepth) = parsePair(value, line, key);
    } else if (key == "trem") {
        std::tie(tone.tremRate, tone.tremDepth) = parsePair(value, line, key);
        if (tone.tremDepth > 1.0) {
            throw RecipeError(line, "tremolo depth must lie between 0 and 1: '" + value + "'");
        }
    } else if (key == "fm") {
        std::tie(tone.fmRatio, tone.fmIndex) = parsePair(value, line, key);
    } else if (key == "lp") {
        tone.lowPass = parseSweep(value, line, key);
    } else if (key == "hp") {
        tone.highPass = parseSweep(value, line, key);
    } else if (key == "bp") {
        tone.bandPass = parseSweep(value, line, key);
    } else if (key == "q") {
        tone.q = parsePositive(value, line, key);
    } else if (key == "gain") {
        tone.gainDb = parseNumber(value, line, key);
    } else if (key == "drive") {
        tone.drive = parseNonNegative(value, line, key);
    } else {
        return false;
    }
    return true;
}

bool applyToneFlag(ToneSpec& tone, const std::string& word) {
    if (word == "steep") {
        tone.steep = true;
    } else if (word == "fill") {
        tone.fill = true;
    } else {
        return false;
    }
    return true;
}

void transpose(ToneSpec& tone, double factor) {
    tone.freq.scale(factor);
    tone.lowPass.scale(factor);
    tone.highPass.scale(factor);
    tone.bandPass.scale(factor);
}

bool validName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::uint32_t nameSeed(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return h;
}

enum class BlockKind { Sound, Repeat, Track, Drum };

struct Block {
    BlockKind kind = BlockKind::Sound;
    int line = 0;
    std::vector<ToneSpec> tones;  // tones collected inside the block
    // repeat
    int count = 1;
    double step = 0.0, jitter = 0.0, rise = 0.0, fade = 0.0, pitchJitter = 0.0, gainJitter = 0.0;
    // track and drum
    ToneSpec base;
    std::string drumKind;
    double gainDb = 0.0;
    double transpose = 0.0;
    double gate = 0.9;
    double grid = 0.5;
    int times = 1;
    double start = 0.0;    // beats
    double pos = 0.0;      // beats from start
    double barStart = 0.0; // beats from start
    double lastLength = 1.0;
    bool sawBarLine = false;
};

class Parser {
public:
    std::vector<SoundSpec> run(std::string_view text) {
        int number = 0;
        std::size_t begin = 0;
        while (begin <= text.size()) {
            std::size_t end = text.find('\n', begin);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            ++number;
            Line line = splitLine(text.substr(begin, end - begin), number);
            if (!line.words.empty() || !line.params.empty()) {
                statement(line);
            }
            begin = end + 1;
        }
        if (!stack_.empty()) {
            throw RecipeError(stack_.back().line, "block is not closed with 'end'");
        }
        return std::move(sounds_);
    }

private:
    void statement(const Line& line) {
        if (line.words.empty()) {
            throw RecipeError(line.number, "a statement must start with a word, got '" + line.params[0].first +
                                               "=" + line.params[0].second + "'");
        }
        const std::string& head = line.words[0];
        if (!stack_.empty() && (stack_.back().kind == BlockKind::Track || stack_.back().kind == BlockKind::Drum)) {
            if (head == "end" && line.words.size() == 1 && line.params.empty()) {
                endBlock(line);
            } else if (stack_.back().kind == BlockKind::Track) {
                noteLine(line);
            } else {
                patternLine(line);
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
            beginTrack(line);
        } else if (head == "drum") {
            beginDrum(line);
        } else if (head == "end") {
            if (line.words.size() != 1 || !line.params.empty()) {
                throw RecipeError(line.number, "'end' takes nothing after it");
            }
            endBlock(line);
        } else {
            throw RecipeError(line.number, "unknown statement '" + head + "'");
        }
    }

    SoundSpec& sound() { return current_; }

    void beginSound(const Line& line) {
        if (!stack_.empty()) {
            throw RecipeError(line.number, "'sound' inside another sound (missing 'end'?)");
        }
        if (line.words.size() < 2) {
            throw RecipeError(line.number, "'sound' needs a name");
        }
        current_ = SoundSpec{};
        SoundSpec& s = current_;
        s.name = line.words[1];
        s.line = line.number;
        if (!validName(s.name)) {
            throw RecipeError(line.number, "bad sound name '" + s.name + "' (letters, digits, _ and - only)");
        }
        if (!names_.insert(s.name).second) {
            throw RecipeError(line.number, "sound '" + s.name + "' is defined twice");
        }
        for (std::size_t i = 2; i < line.words.size(); ++i) {
            if (line.words[i] == "loop") {
                s.loop = true;
            } else {
                throw RecipeError(line.number, "unknown word '" + line.words[i] + "' after sound name");
            }
        }
        seed_ = nameSeed(s.name);
        for (const auto& [key, value] : line.params) {
            if (key == "rate") {
                double r = parseNumber(value, line.number, key);
                if (r != 22050.0 && r != 44100.0) {
                    throw RecipeError(line.number, "rate must be 22050 or 44100: '" + value + "'");
                }
                s.rate = static_cast<int>(r);
            } else if (key == "length") {
                s.length = parsePositive(value, line.number, key);
            } else if (key == "peak") {
                s.peakDb = parseNumber(value, line.number, key);
                if (s.peakDb > 0.0) {
                    throw RecipeError(line.number, "peak must be at or below 0 dBFS: '" + value + "'");
                }
            } else if (key == "xfade") {
                s.xfade = parseNonNegative(value, line.number, key);
            } else if (key == "echo") {
                std::tie(s.echoDelay, s.echoFeedback) = parsePair(value, line.number, key);
                if (s.echoFeedback >= 1.0) {
                    throw RecipeError(line.number, "echo feedback must be below 1: '" + value + "'");
                }
            } else if (key == "tempo") {
                s.tempo = parsePositive(value, line.number, key);
            } else if (key == "beats") {
                s.beats = parseCount(value, line.number, key);
            } else if (key == "bars") {
                s.bars = parseCount(value, line.number, key);
            } else if (key == "seed") {
                seed_ = static_cast<std::uint32_t>(parseCount(value, line.number, key));
            } else {
                throw RecipeError(line.number, "unknown sound parameter '" + key + "'");
            }
        }
        if (s.tempo > 0.0 && s.bars > 0) {
            double barsLength = s.bars * s.beats * 60.0 / s.tempo;
            if (s.length > 0.0 && std::abs(s.length - barsLength) > kEpsilon) {
                throw RecipeError(line.number, "length does not match bars at this tempo");
            }
            s.length = barsLength;
        } else if (s.bars > 0) {
            throw RecipeError(line.number, "bars need a tempo");
        }
        if (s.loop && s.length <= 0.0) {
            throw RecipeError(line.number, "a loop needs a length (or tempo and bars)");
        }
        random_ = NoiseSource(seed_ ^ 0x5bd1e995u);
        Block block;
        block.kind = BlockKind::Sound;
        block.line = line.number;
        stack_.push_back(std::move(block));
    }

    ToneSpec toneFrom(const Line& line, std::size_t firstWord, const std::set<std::string>& extra) {
        ToneSpec t;
        t.line = line.number;
        for (std::size_t i = firstWord; i < line.words.size(); ++i) {
            if (!applyToneFlag(t, line.words[i])) {
                throw RecipeError(line.number, "unknown word '" + line.words[i] + "'");
            }
        }
        for (const auto& [key, value] : line.params) {
            if (extra.count(key)) {
                continue;
            }
            if (!applyToneParam(t, key, value, line.number)) {
                throw RecipeError(line.number, "unknown parameter '" + key + "'");
            }
        }
        return t;
    }

    void tone(const Line& line) {
        ToneSpec t = toneFrom(line, 1, {});
        if (t.fill && !sound().loop) {
            throw RecipeError(line.number, "'fill' is only for loops");
        }
        stack_.back().tones.push_back(t);
    }

    void beginRepeat(const Line& line) {
        if (line.words.size() != 2) {
            throw RecipeError(line.number, "'repeat' needs a count: repeat N step=SECONDS");
        }
        Block b;
        b.kind = BlockKind::Repeat;
        b.line = line.number;
        b.count = parseCount(line.words[1], line.number, "repeat count");
        for (const auto& [key, value] : line.params) {
            if (key == "step") {
                b.step = parseNonNegative(value, line.number, key);
            } else if (key == "jitter") {
                b.jitter = parseNonNegative(value, line.number, key);
            } else if (key == "rise") {
                b.rise = parseNumber(value, line.number, key);
            } else if (key == "fade") {
                b.fade = parseNumber(value, line.number, key);
            } else if (key == "pitchjit") {
                b.pitchJitter = parseNonNegative(value, line.number, key);
            } else if (key == "gainjit") {
                b.gainJitter = parseNonNegative(value, line.number, key);
            } else {
                throw RecipeError(line.number, "unknown repeat parameter '" + key + "'");
            }
        }
        stack_.push_back(std::move(b));
    }

    void requireMusic(const Line& line, const char* what) {
        if (sound().tempo <= 0.0) {
            throw RecipeError(line.number, std::string("'") + what + "' needs a sound with a tempo");
        }
        if (stack_.back().kind != BlockKind::Sound) {
            throw RecipeError(line.number, std::string("'") + what + "' must sit directly in a sound");
        }
    }

    void musicParams(Block& b, const Line& line) {
        for (const auto& [key, value] : line.params) {
            if (key == "transpose") {
                b.transpose = parseNumber(value, line.number, key);
            } else if (key == "gate") {
                b.gate = parsePositive(value, line.number, key);
            } else if (key == "times") {
                b.times = parseCount(value, line.number, key);
            } else if (key == "start") {
                b.start = parseNonNegative(value, line.number, key);
            } else if (key == "grid" && b.kind == BlockKind::Drum) {
                b.grid = parsePositive(value, line.number, key);
            } else if (key == "gain" && b.kind == BlockKind::Drum) {
                b.gainDb = parseNumber(value, line.number, key);
            } else if (b.kind == BlockKind::Drum) {
                throw RecipeError(line.number, "unknown drum parameter '" + key + "'");
            }
        }
    }

    void beginTrack(const Line& line) {
        requireMusic(line, "track");
        Block b;
        b.kind = BlockKind::Track;
        b.line = line.number;
        static const std::set<std::string> kTrackKeys = {"transpose", "gate", "times", "start"};
        for (const auto& [key, value] : line.params) {
            if (key == "at" || key == "dur" || key == "freq") {
                throw RecipeError(line.number, "'" + key + "' is set by the notes of a track");
            }
        }
        b.base = toneFrom(line, 1, kTrackKeys);
        if (b.base.fill) {
            throw RecipeError(line.number, "'fill' is not for tracks");
        }
        musicParams(b, line);
        stack_.push_back(std::move(b));
    }

    void beginDrum(const Line& line) {
        requireMusic(line, "drum");
        if (line.words.size() != 2) {
            throw RecipeError(line.number, "'drum' needs a kind: drum kick|snare|hat|shaker|clap|tick|tom");
        }
        Block b;
        b.kind = BlockKind::Drum;
        b.line = line.number;
        b.drumKind = line.words[1];
        if (!DrumKit::hit(b.drumKind, 0.0, 0.0)) {
            throw RecipeError(line.number, "unknown drum '" + b.drumKind + "'");
        }
        musicParams(b, line);
        stack_.push_back(std::move(b));
    }

    double beatSeconds() const { return 60.0 / current_.tempo; }

    void barLine(Block& b, int line) {
        double inBar = b.pos - b.barStart;
        if (std::abs(inBar - current_.beats) > kEpsilon) {
            throw RecipeError(line, "bar has " + beatsText(inBar) + " beats, expected " +
                                        std::to_string(current_.beats));
        }
        b.barStart = b.pos;
        b.sawBarLine = true;
    }

    void noteLine(const Line& line) {
        Block& b = stack_.back();
        if (!line.params.empty()) {
            throw RecipeError(line.number, "unexpected '" + line.params[0].first + "=' in a track");
        }
        for (const std::string& word : line.words) {
            if (word == "|") {
                barLine(b, line.number);
                continue;
            }
            std::string notes = word;
            if (auto colon = word.find(':'); colon != std::string::npos) {
                notes = word.substr(0, colon);
                b.lastLength = parsePositive(word.substr(colon + 1), line.number, "note length");
            }
            if (notes != "-") {
                std::size_t start = 0;
                while (true) {
                    std::size_t plus = notes.find('+', start);
                    std::string name = notes.substr(start, plus - start);
                    auto f = noteFrequency(name);
                    if (!f) {
                        throw RecipeError(line.number, "bad note '" + name + "'");
                    }
                    ToneSpec t = b.base;
                    t.line = line.number;
                    t.at = (b.start + b.pos) * beatSeconds();
                    t.dur = b.lastLength * b.gate * beatSeconds();
                    t.freq = Sweep(*f * std::pow(2.0, b.transpose / 12.0));
                    b.tones.push_back(t);
                    if (plus == std::string::npos) {
                        break;
                    }
                    start = plus + 1;
                }
            }
            b.pos += b.lastLength;
        }
    }

    void patternLine(const Line& line) {
        Block& b = stack_.back();
        if (!line.params.empty()) {
            throw RecipeError(line.number, "unexpected '" + line.params[0].first + "=' in a drum pattern");
        }
        for (const std::string& word : line.words) {
            for (char c : word) {
                if (c == '|') {
                    barLine(b, line.number);
                    continue;
                }
                double gain = 0.0;
                if (c == 'x') {
                    gain = 0.0;
                } else if (c == 'X') {
                    gain = 4.0;
                } else if (c == 'o') {
                    gain = -7.0;
                } else if (c != '.') {
                    throw RecipeError(line.number, std::string("bad drum step '") + c + "' (x X o . |)");
                }
                if (c != '.') {
                    double at = (b.start + b.pos) * beatSeconds();
                    std::vector<ToneSpec> hit = DrumKit::hit(b.drumKind, at, b.gainDb + gain).value_or(std::vector<ToneSpec>{});
                    for (ToneSpec t : hit) {
                        t.line = line.number;
                        b.tones.push_back(t);
                    }
                }
                b.pos += b.grid;
            }
        }
    }

    void endBlock(const Line& line) {
        if (stack_.empty()) {
            throw RecipeError(line.number, "'end' without a block");
        }
        Block b = std::move(stack_.back());
        stack_.pop_back();
        switch (b.kind) {
        case BlockKind::Sound:
            finishSound(b, line);
            return;
        case BlockKind::Repeat:
            expandRepeat(b);
            return;
        case BlockKind::Track:
        case BlockKind::Drum:
            expandMusic(b, line);
            return;
        }
    }

    void expandRepeat(const Block& b) {
        std::vector<ToneSpec>& parent = stack_.back().tones;
        for (int k = 0; k < b.count; ++k) {
            double shift = k * b.step + b.jitter * random_.uniform();
            double semis = k * b.rise + b.pitchJitter * (2.0 * random_.uniform() - 1.0);
            double gain = k * b.fade + b.gainJitter * (2.0 * random_.uniform() - 1.0);
            for (ToneSpec t : b.tones) {
                t.at += shift;
                t.gainDb += gain;
                transpose(t, std::pow(2.0, semis / 12.0));
                parent.push_back(t);
            }
        }
    }

    void expandMusic(const Block& b, const Line& line) {
        if (b.sawBarLine && b.pos - b.barStart > kEpsilon && std::abs(b.pos - b.barStart - current_.beats) > kEpsilon) {
            // A last bar without a closing bar line is still checked.
            throw RecipeError(line.number, "last bar has " + beatsText(b.pos - b.barStart) +
                                               " beats, expected " + std::to_string(current_.beats));
        }
        double total = b.start + b.pos * b.times;
        if (current_.bars > 0 && total > current_.bars * current_.beats + kEpsilon) {
            throw RecipeError(b.line, "runs " + beatsText(total) + " beats, past the end of " +
                                          std::to_string(current_.bars) + " bars");
        }
        std::vector<ToneSpec>& parent = stack_.back().tones;
        for (int k = 0; k < b.times; ++k) {
            for (ToneSpec t : b.tones) {
                t.at += k * b.pos * beatSeconds();
                parent.push_back(t);
            }
        }
    }

    void finishSound(Block& b, const Line& line) {
        if (b.tones.empty()) {
            throw RecipeError(line.number, "sound '" + current_.name + "' has no tones");
        }
        current_.tones = std::move(b.tones);
        std::uint32_t index = 0;
        for (ToneSpec& t : current_.tones) {
            t.seed = (seed_ + 0x9e3779b9u * ++index) | 1u;
        }
        sounds_.push_back(std::move(current_));
        current_ = SoundSpec{};
    }

    std::vector<SoundSpec> sounds_;
    std::vector<Block> stack_;
    std::set<std::string> names_;
    SoundSpec current_;
    std::uint32_t seed_ = 1;
    NoiseSource random_{1};
};

}  // namespace

std::vector<SoundSpec> RecipeParser::parse(std::string_view text) {
    return Parser().run(text);
}

}  // namespace pc
