/*
 * Turns the text of one or more library files into a Library, stopping at the first fault with a
 * LibraryError that carries file and line. One Parser reads all the files line by line: a line is
 * split into words, then handled as a top-level statement or, while a symbol block is open, as
 * part of that symbol. Limits that depend on a symbol's length wait for its 'end', when the frame
 * count is known. References between drawings and symbols wait for validateLibrary, after the last
 * file, so definitions may come in any order and in any of the files.
 */
#include "engine/library/LibraryParser.h"

#include <cctype>
#include <charconv>
#include <set>
#include <sstream>

namespace pc {

// The base class gets the joined text, while the three parts are kept beside it so that a caller
// can read the line or the bare message without taking what() apart.
LibraryError::LibraryError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      file_(file),
      line_(line),
      message_(message) {}

namespace {

// Built on the first call and shared after that. parseProp accepts a tween's ease only if it is in
// this set, so a new ease has to be added here before a library can use it.
const std::set<std::string>& easeNames() {
    static const std::set<std::string> names = {
        "none",        "quadIn",    "quadOut",    "quadInOut",   "strongIn", "strongOut",
        "strongInOut", "backIn",    "backOut",    "backInOut",   "bounceIn", "bounceOut",
        "bounceInOut", "elasticIn", "elasticOut", "elasticInOut"};
    return names;
}

// State carried from line to line and from file to file. A parser that has thrown is left half-way
// through a statement and is not meant to go on.
struct Parser {
    std::string file;
    // Counts from 1 within the current file. fail() reports it, so closeSymbol and the
    // missing-'end' check set it back to the line at fault before they call fail().
    int line = 0;
    int fileIndex = 0;
    Library lib;
    // Points into lib.symbols, where the block is filled in place. That is sound because a
    // std::map does not move its elements when others are added. Null between blocks, which is how
    // parseLine tells top-level lines from symbol lines.
    Symbol* symbol = nullptr;  // open symbol block
    // Whether the open symbol gave frames=N. If it did, N is a limit that its content must fit; if
    // not, closeSymbol works the count out from the content.
    bool explicitFrames = false;

    [[noreturn]] void fail(const std::string& msg) const { throw LibraryError(file, line, msg); }

    // Splits at blanks outside quotes. Quotes are dropped and may sit inside a word: `a"b c"d`
    // gives the one word `ab cd`. The line `drawing lion art/x.svg#id # note` gives three words,
    // as the first '#' is inside a word and the second starts one.
    static std::vector<std::string> split(const std::string& text) {
        std::vector<std::string> words;
        std::string cur;
        // `any` records that a word has begun even if it has no characters yet, so that `""` comes
        // out as an empty word and is not lost.
        bool quoted = false, any = false;
        for (char ch : text) {
            if (ch == '"') {
                quoted = !quoted;
                any = true;
                continue;
            }
            // A comment starts with '#' at the start of a word; inside a word ('x.svg#id') it is
            // text.
            if (!quoted && ch == '#' && !any) break;
            // '\r' counts as a blank because std::getline leaves it at the end of lines that
            // finish with CR LF.
            if (!quoted && (ch == ' ' || ch == '\t' || ch == '\r')) {
                if (any) words.push_back(cur);
                cur.clear();
                any = false;
                continue;
            }
            cur += ch;
            any = true;
        }
        // The last word has no blank after it to push it, so it is added here.
        if (any) words.push_back(cur);
        return words;
    }

    // The whole word must be a number. from_chars stops at the first character that does not fit,
    // so the end pointer is compared too: '12px' and an empty word both fail. It takes no account
    // of the locale, so the decimal sign is always a point.
    double number(const std::string& s, const std::string& what) const {
        double v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || p != s.data() + s.size())
            fail("bad number for " + what + ": '" + s + "'");
        return v;
    }
    // As number(), for int: '3.5' fails because reading stops at the point, and a value too large
    // for int fails through the error code.
    int whole(const std::string& s, const std::string& what) const {
        int v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || p != s.data() + s.size())
            fail("bad whole number for " + what + ": '" + s + "'");
        return v;
    }
    // Checks the lower end only. Whether the frame lies within the symbol is not known until
    // closeSymbol.
    int frame(const std::string& s) const {
        int f = whole(s, "frame");
        if (f < 1) fail("frame " + s + " is before frame 1");
        return f;
    }

    static bool validName(const std::string& n) {
        // An empty name can reach this point from a quoted `""` or from an option such as `name=`.
        if (n.empty()) return false;
        // The cast matters: isalnum is undefined for a negative char, which bytes above 127 are
        // where char is signed.
        for (char ch : n)
            if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' ||
                  ch == '.' || ch == '/'))
                return false;
        return true;
    }
    void needName(const std::string& n, const std::string& what) const {
        if (!validName(n)) fail("bad " + what + " name '" + n + "'");
    }

    void parseLine(const std::string& raw) {
        auto w = split(raw);
        // Blank lines and lines with only a comment have no words.
        if (w.empty()) return;
        const std::string& cmd = w[0];
        // While a block is open every line belongs to it, so a top-level statement such as
        // 'drawing' is refused there, with a hint that 'end' may be missing.
        if (symbol) {
            parseSymbolLine(cmd, w);
            return;
        }
        if (cmd == "package") {
            if (w.size() != 2) fail("package takes one name");
            lib.packageName = w[1];
        } else if (cmd == "game") {
            if (w.size() != 2) fail("game takes one name");
            lib.game = w[1];
        } else if (cmd == "scales") {
            if (w.size() < 2) fail("scales needs at least one scale");
            // Drops the default scale of 1, or the list from an earlier 'scales' line; lists are
            // replaced, not joined.
            lib.scales.clear();
            for (size_t i = 1; i < w.size(); ++i) {
                int s = whole(w[i], "scale");
                if (s < 1 || s > 4) fail("scale " + w[i] + " is not 1 to 4");
                lib.scales.push_back(s);
            }
        } else if (cmd == "stage") {
            if (w.size() != 3) fail("stage takes a width and a height");
        } else if (cmd == "drawing") {
            parseDrawing(w);
        } else if (cmd == "sound") {
            if (w.size() != 3) fail("sound takes a name and a source file");
            needName(w[1], "sound");
            // The maps are shared by all files of the library, so a name used in two files is
            // caught as well as one used twice in the same file.
            if (lib.sounds.count(w[1])) fail("sound '" + w[1] + "' is defined twice");
            lib.sounds[w[1]] = SoundAsset{w[1], w[2], line, fileIndex};
        } else if (cmd == "symbol") {
            if (w.size() < 2 || w.size() > 3) fail("symbol takes a name and optionally frames=N");
            needName(w[1], "symbol");
            if (lib.symbols.count(w[1])) fail("symbol '" + w[1] + "' is defined twice");
            Symbol s;
            s.name = w[1];
            s.line = line;
            s.file = fileIndex;
            // Replaces the struct's default of 1 until the count is known: either from the option
            // below or from closeSymbol.
            s.frameCount = 0;
            explicitFrames = false;
            if (w.size() == 3) {
                // rfind with position 0 is a test for a prefix, and 7 is the length of "frames=",
                // so 'frames=24' leaves '24' to be read.
                if (w[2].rfind("frames=", 0) != 0) fail("unknown symbol option '" + w[2] + "'");
                s.frameCount = whole(w[2].substr(7), "frames");
                if (s.frameCount < 1) fail("a symbol needs at least one frame");
                explicitFrames = true;
            }
            symbol = &(lib.symbols[w[1]] = std::move(s));
        } else {
            fail("unknown statement '" + cmd + "'");
        }
    }

    // Handles both forms of source. A box carries its bounds in words 3 to 6, so its options start
    // at word 7; for any other source the options start at word 3 and the bounds keep their
    // default value.
    void parseDrawing(const std::vector<std::string>& w) {
        if (w.size() < 3) fail("drawing takes a name and a source");
        needName(w[1], "drawing");
        if (lib.drawings.count(w[1])) fail("drawing '" + w[1] + "' is defined twice");
        Drawing d;
        d.name = w[1];
        d.line = line;
        d.file = fileIndex;
        size_t next;
        if (w[2] == "box") {
            if (w.size() < 7) fail("drawing box takes X Y W H");
            d.source = "box";
            d.bounds = {number(w[3], "x"), number(w[4], "y"), number(w[5], "width"),
                        number(w[6], "height")};
            if (d.bounds.empty()) fail("drawing box '" + d.name + "' has no area");
            next = 7;
        } else {
            d.source = w[2];
            next = 3;
        }
        for (; next < w.size(); ++next) {
            if (w[next] == "hit")
                d.hitOnly = true;
            else
                fail("unknown drawing option '" + w[next] + "'");
        }
        // The key is read from d.name before the assignment moves d, as std::move alone is only a
        // cast.
        lib.drawings[d.name] = std::move(d);
    }

    void parseSymbolLine(const std::string& cmd, const std::vector<std::string>& w) {
        if (cmd == "end") {
            if (w.size() != 1) fail("end takes nothing");
            closeSymbol();
        } else if (cmd == "label") {
            if (w.size() != 3) fail("label takes a name and a frame");
            needName(w[1], "label");
            for (auto& [n, f] : symbol->labels)
                if (n == w[1])
                    fail("label '" + w[1] + "' is used twice in symbol '" + symbol->name + "'");
            // The line goes into labelLines in step with the label, so that entry i of both lists
            // belongs together when closeSymbol reports a label out of range. Stops and stopLines
            // are paired in the same way.
            symbol->labels.emplace_back(w[1], frame(w[2]));
            labelLines.push_back(line);
        } else if (cmd == "stop") {
            if (w.size() != 2) fail("stop takes a frame");
            symbol->stopFrames.push_back(frame(w[1]));
            stopLines.push_back(line);
        } else if (cmd == "clip") {
            if (w.size() != 5) fail("clip takes X Y W H");
            symbol->hasClip = true;
            symbol->clipRect = {number(w[1], "x"), number(w[2], "y"), number(w[3], "width"),
                                number(w[4], "height")};
            if (symbol->clipRect.empty()) fail("clip rectangle has no area");
        } else if (cmd == "layer") {
            if (w.size() > 2) fail("layer takes at most a name");
            Layer l;
            if (w.size() == 2) l.name = w[1];
            // Layers are added in file order, and later spans go to the newest one, so the first
            // layer in the file is the bottom one.
            symbol->layers.push_back(std::move(l));
        } else if (cmd == "span") {
            // parseSpan takes layers.back(), which needs at least one layer.
            if (symbol->layers.empty()) fail("span before any layer");
            parseSpan(w);
        } else {
            fail("unknown statement '" + cmd + "' in symbol '" + symbol->name +
                 "' (missing 'end'?)");
        }
    }

    // Source lines of the open symbol's labels and stops, index for index with its own lists. They
    // are needed only until the block closes, so they are kept here and not in Symbol.
    std::vector<int> labelLines, stopLines;

    // Reads one span and appends it to the newest layer. FRAMES is a single frame or a range: '5'
    // gives first and last 5, '5-10' gives 5 and 10.
    void parseSpan(const std::vector<std::string>& w) {
        if (w.size() < 4) fail("span takes FRAMES drawing|instance NAME [props]");
        Span s;
        s.line = line;
        s.file = fileIndex;
        // The first dash splits the range. In '-5' it leaves an empty first part, which whole()
        // refuses.
        auto dash = w[1].find('-');
        if (dash == std::string::npos) {
            s.first = s.last = frame(w[1]);
        } else {
            s.first = frame(w[1].substr(0, dash));
            s.last = frame(w[1].substr(dash + 1));
            if (s.last < s.first) fail("span " + w[1] + " ends before it starts");
        }
        if (w[2] == "drawing")
            s.kind = SpanKind::Drawing;
        else if (w[2] == "instance")
            s.kind = SpanKind::Instance;
        else
            fail("span shows 'drawing' or 'instance', not '" + w[2] + "'");
        s.ref = w[3];
        // Only the form of the name is checked here. Whether the drawing or symbol exists is left
        // to validateLibrary, since it may be defined further on.
        needName(s.ref, w[2]);
        // The options come after the kind is set, because 'name' is refused on a span that is not
        // an instance.
        for (size_t i = 4; i < w.size(); ++i) parseProp(s, w[i]);
        Layer& layer = symbol->layers.back();
        // Comparing with the last span alone is enough, since each one added starts after the one
        // before it ends. After '1-10', '10-15' is refused and '11-15' accepted. This keeps the
        // layer sorted and free of overlaps, and closeSymbol relies on that too.
        if (!layer.spans.empty() && layer.spans.back().last >= s.first)
            fail("span " + w[1] +
                 " overlaps the span before it in its layer (spans go in frame order)");
        layer.spans.push_back(std::move(s));
    }

    // Applies one option word to the span. Words are taken from left to right and a later one
    // overwrites an earlier one: 's=2 sx=3' ends with scaleX 3 and scaleY 2.
    void parseProp(Span& s, const std::string& word) {
        auto eq = word.find('=');
        std::string key = word.substr(0, eq);
        std::string val = eq == std::string::npos ? "" : word.substr(eq + 1);
        // Kept apart from val so that 'tween' and 'tween=' differ: the first keeps the current
        // ease, the second fails because an empty string is no ease name.
        bool hasVal = eq != std::string::npos;
        // Called before the value is read, so that a bare 'x' is reported as lacking a value and
        // not as a bad number.
        auto need = [&] {
            if (!hasVal) fail("'" + key + "' needs a value");
        };
        SpanProps& p = s.props;
        if (key == "x")
            need(), p.x = number(val, key);
        else if (key == "y")
            need(), p.y = number(val, key);
        else if (key == "sx")
            need(), p.scaleX = number(val, key);
        else if (key == "sy")
            need(), p.scaleY = number(val, key);
        else if (key == "s")
            need(), p.scaleX = p.scaleY = number(val, key);
        else if (key == "r")
            need(), p.rotation = number(val, key);
        else if (key == "alpha") {
            need();
            p.alpha = number(val, key);
            if (p.alpha < 0 || p.alpha > 1) fail("alpha must be 0 to 1");
        } else if (key == "tint") {
            need();
            auto colon = val.find(':');
            // Without a colon, substr takes the whole value and the amount is 1. The digits are
            // checked before stoul runs, so it cannot throw or stop early.
            std::string hex = val.substr(0, colon);
            if (hex.size() != 6 ||
                hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                fail("tint colour must be RRGGBB, not '" + hex + "'");
            double amount =
                colon == std::string::npos ? 1.0 : number(val.substr(colon + 1), "tint amount");
            if (amount < 0 || amount > 1) fail("tint amount must be 0 to 1");
            // Red is the high byte. 'ff8000:0.5' gives red 255/255 = 1, green 128/255, about 0.5,
            // blue 0 and amount 0.5.
            unsigned v = std::stoul(hex, nullptr, 16);
            p.color = ColorTransform::tint(((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0,
                                           (v & 255) / 255.0, amount)
                          .after(p.color);
        } else if (key == "bright") {
            need();
            double b = number(val, key);
            if (b < -1 || b > 1) fail("bright must be -1 to 1");
            // As with tint, the new transform is combined with what p.color already holds, so
            // several colour words on one span add up instead of replacing each other.
            p.color = ColorTransform::brightness(b).after(p.color);
        } else if (key == "hidden" && !hasVal)
            p.visible = false;
        else if (key == "notaps" && !hasVal)
            p.takesTaps = false;
        else if (key == "name") {
            need();
            if (s.kind != SpanKind::Instance) fail("only instances have names");
            needName(val, "instance");
            s.instanceName = val;
        } else if (key == "tween") {
            s.tween = true;
            if (hasVal) {
                if (!easeNames().count(val)) fail("unknown ease '" + val + "'");
                s.ease = val;
            }
        } else
            fail("unknown span option '" + word + "'");
    }

    // Runs at 'end': settles the frame count, then checks labels, stops and spans against it. With
    // spans up to 10 and a label at 12 the symbol gets 12 frames; with frames=10 the same label is
    // an error.
    void closeSymbol() {
        int last = 0;
        // A layer's spans are in frame order, so its last span holds its highest frame.
        for (auto& l : symbol->layers)
            if (!l.spans.empty()) last = std::max(last, l.spans.back().last);
        // Labels can lengthen a symbol but stops cannot, so a stop beyond the last span and label
        // is an error even without frames=N.
        for (auto& [n, f] : symbol->labels) last = std::max(last, explicitFrames ? 0 : f);
        // A symbol with no spans and no labels still gets one frame.
        if (!explicitFrames) symbol->frameCount = std::max(1, last);
        for (size_t i = 0; i < symbol->labels.size(); ++i)
            if (symbol->labels[i].second > symbol->frameCount) {
                line = labelLines[i];
                fail("label '" + symbol->labels[i].first + "' at frame " +
                     std::to_string(symbol->labels[i].second) + " is past the last frame (" +
                     std::to_string(symbol->frameCount) + ") of symbol '" + symbol->name + "'");
            }
        for (size_t i = 0; i < symbol->stopFrames.size(); ++i)
            if (symbol->stopFrames[i] > symbol->frameCount) {
                line = stopLines[i];
                fail("stop at frame " + std::to_string(symbol->stopFrames[i]) +
                     " is past the last frame of symbol '" + symbol->name + "'");
            }
        for (auto& l : symbol->layers)
            for (auto& s : l.spans)
                if (s.last > symbol->frameCount) {
                    line = s.line;
                    fail("span reaches frame " + std::to_string(s.last) +
                         ", past the last frame (" + std::to_string(symbol->frameCount) +
                         ") of symbol '" + symbol->name + "'");
                }
        // Emptied for the next symbol; leftover entries would shift its line numbers.
        labelLines.clear();
        stopLines.clear();
        symbol = nullptr;
    }
};

}  // namespace

Library parseLibraryFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    Parser p;
    for (auto& [name, text] : files) {
        p.file = name;
        // The index the new name is about to get, so it must be taken before the push_back.
        // Definitions and spans copy it to find their file name later.
        p.fileIndex = static_cast<int>(p.lib.files.size());
        p.lib.files.push_back(name);
        p.line = 0;
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            ++p.line;
            p.parseLine(raw);
        }
        // A block must end in the file that opened it. The message points to the line of the
        // 'symbol' statement, not to the end of the file.
        if (p.symbol) {
            p.line = p.symbol->line;
            p.fail("symbol '" + p.symbol->name + "' has no 'end'");
        }
    }
    validateLibrary(p.lib);
    // p.lib is a member, not a local variable, so without std::move it would be copied.
    return std::move(p.lib);
}

Library parseLibrary(const std::string& text, const std::string& fileName) {
    return parseLibraryFiles({{fileName, text}});
}

void validateLibrary(const Library& lib) {
    for (auto& [name, sym] : lib.symbols) {
        for (auto& layer : sym.layers) {
            for (size_t i = 0; i < layer.spans.size(); ++i) {
                const Span& s = layer.spans[i];
                if (s.kind == SpanKind::Drawing && !lib.drawing(s.ref))
                    throw LibraryError(lib.fileName(s.file), s.line,
                                       "unknown drawing '" + s.ref + "'");
                if (s.kind == SpanKind::Instance && !lib.symbol(s.ref))
                    throw LibraryError(lib.fileName(s.file), s.line,
                                       "unknown symbol '" + s.ref + "'");
                if (s.tween) {
                    // A tween needs its end state from the next span, with no gap: one on frames
                    // 1-10 needs a span that starts at frame 11. The last span of a layer cannot
                    // tween.
                    if (i + 1 >= layer.spans.size() || layer.spans[i + 1].first != s.last + 1)
                        throw LibraryError(
                            lib.fileName(s.file), s.line,
                            "tweened span has no span directly after it in its layer");
                    const Span& n = layer.spans[i + 1];
                    if (n.kind != s.kind || n.ref != s.ref || n.instanceName != s.instanceName)
                        throw LibraryError(lib.fileName(n.file), n.line,
                                           "the span after a tween must show the same " +
                                               std::string(s.kind == SpanKind::Drawing
                                                               ? "drawing"
                                                               : "symbol and instance name"));
                }
            }
        }
        // Two children with one instance name in one frame. Two spans that overlap both show
        // at the later one's first frame, so only first frames need a look (a frame count
        // in the billions must not mean a billion checks).
        std::set<int> firstFrames;
        for (auto& layer : sym.layers)
            for (auto& sp : layer.spans) firstFrames.insert(sp.first);
        for (int f : firstFrames) {
            // Instance name to the line that used it, for the one frame being looked at. It starts
            // empty for each frame, so a name may be used again in frames where the spans do not
            // meet.
            std::map<std::string, int> seen;
            for (auto& layer : sym.layers) {
                int si = layer.spanAt(f);
                if (si < 0) continue;
                const Span& s = layer.spans[si];
                if (s.instanceName.empty()) continue;
                auto [it, fresh] = seen.emplace(s.instanceName, s.line);
                if (!fresh)
                    throw LibraryError(lib.fileName(s.file), s.line,
                                       "two children named '" + s.instanceName + "' in frame " +
                                           std::to_string(f) + " of symbol '" + name +
                                           "' (other at line " + std::to_string(it->second) + ")");
            }
        }
    }
    // A symbol that contains itself, directly or through others, would never finish building.
    // Depth first with an explicit stack: a deep chain of symbols must not exhaust the call stack.
    struct Visit {
        const Symbol* symbol;
        size_t layer = 0, span = 0;
    };
    constexpr size_t kMaxNesting = 256;
    // Names not yet met read as 0 through operator[]. A symbol marked 2 is not walked again,
    // however many others contain it.
    std::map<std::string, int> state;  // 1 visiting, 2 done
    for (auto& [name, sym] : lib.symbols) {
        if (state[name] != 0) continue;
        state[name] = 1;
        std::vector<Visit> stack{{&sym}};
        while (!stack.empty()) {
            Visit& v = stack.back();
            if (v.layer >= v.symbol->layers.size()) {
                // Set before the pop, because v refers to the entry that pop_back destroys.
                state[v.symbol->name] = 2;
                stack.pop_back();
                continue;
            }
            const auto& spans = v.symbol->layers[v.layer].spans;
            if (v.span >= spans.size()) {
                ++v.layer;
                v.span = 0;
                continue;
            }
            // The position moves on before any child is pushed, so the parent continues with the
            // next span later. v is not used after the push, which may move the stack's entries.
            const Span& sp = spans[v.span++];
            if (sp.kind != SpanKind::Instance) continue;
            const Symbol* child = lib.symbol(sp.ref);
            if (!child) continue;
            int st = state[child->name];
            // The child is still open further down the stack, so the chain leads back to it. If A
            // contains B and B contains A, the walk from A reaches A again in B's span, and the
            // error names that span.
            if (st == 1)
                throw LibraryError(lib.fileName(sp.file), sp.line,
                                   "symbol '" + v.symbol->name + "' contains itself through '" +
                                       child->name + "'");
            if (st == 0) {
                // Clips are built recursively at run time: a chain this deep would exhaust the
                // call stack there, so it is refused here, where it can be reported.
                if (stack.size() >= kMaxNesting)
                    throw LibraryError(lib.fileName(sp.file), sp.line,
                                       "symbols nest deeper than " + std::to_string(kMaxNesting) +
                                           " levels at '" + child->name + "'");
                state[child->name] = 1;
                stack.push_back({child});
            }
        }
    }
}

}  // namespace pc
