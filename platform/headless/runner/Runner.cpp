/*
 * Runs a text script against a live engine: each line is parsed into a command, carried out, and
 * followed by a check for a quit request. Commands that name an element go through path lookup to
 * a point on the stage, and from there into pointer calls. Failed comparisons travel back as
 * false, while malformed commands and missing elements are thrown as ScriptError, so the run can
 * tell a failed expectation from a broken script. Answers go to out_ as JSON lines and complaints
 * to err_ as plain text.
 */
#include "platform/headless/runner/Runner.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/display/Clip.h"
#include "engine/module/GameModule.h"
#include "platform/headless/HeadlessPorts.h"
#include "platform/headless/JsonWriter.h"
#include "platform/headless/runner/RunnerHost.h"

namespace pc {

namespace {

// A finite number (or true/false); nan and infinities are not numbers here.
bool parseNumber(const std::string& s, double& v) {
    if (s == "true") return v = 1, true;
    if (s == "false") return v = 0, true;
    // from_chars may stop early, so the end pointer is compared too: "12px" parses as 12 but is
    // refused. By then v may already hold the 12, so callers must use v only after a true result.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v);
}

// Both bounds are inclusive. Since parseNumber takes true and false, "wait true" passes as 1 ms.
bool parseWithin(const std::string& s, double lo, double hi, double& v) {
    return parseNumber(s, v) && v >= lo && v <= hi;
}

// "WxH" with each side within [lo, hi].
bool parseSize(const std::string& s, double lo, double hi, double& w, double& h) {
    // The first 'x' splits the text, and each half must be a number by itself, so "800x480x2"
    // fails on "480x2". Fractions are accepted here.
    auto x = s.find('x');
    return x != std::string::npos && parseWithin(s.substr(0, x), lo, hi, w) &&
           parseWithin(s.substr(x + 1), lo, hi, h);
}

std::string limit(double v) {
    return JsonWriter::number(v);
}

// The hit is usually a part deep inside the element, so its parents are climbed until the element
// turns up. A null hit gives false.
bool isWithin(const DisplayObject* hit, const DisplayObject* element) {
    for (const DisplayObject* o = hit; o; o = o->parent())
        if (o == element) return true;
    return false;
}

bool parsePoint(const std::string& s, Point& p) {
    auto comma = s.find(',');
    if (comma == std::string::npos) return false;
    // A pair outside the coordinate range is not a point at all. resolve() then reads it as a
    // path, and the error speaks of a path that must start with 'stage' or 'game'.
    const double r = Runner::kMaxCoordinate;
    return parseWithin(s.substr(0, comma), -r, r, p.x) &&
           parseWithin(s.substr(comma + 1), -r, r, p.y);
}

// Reads one line of at most `max` characters; false at the end of the input. A longer line
// is an error rather than memory without end (a script naming an endless device).
bool readLine(std::istream& in, std::string& text, int line, std::size_t max) {
    text.clear();
    // The character is kept as an int so that the end-of-file value stays distinct from real
    // characters.
    for (int ch; (ch = in.get()) != std::char_traits<char>::eof();) {
        if (ch == '\n') return true;
        // The newline is tested first, so a line of exactly max characters passes and only one
        // more character throws.
        if (text.size() == max)
            throw ScriptError(line, "a line is longer than " + std::to_string(max) + " characters");
        text.push_back(static_cast<char>(ch));
    }
    // A read error also ends the loop above; without this test a broken stream would look like the
    // normal end of the script.
    if (in.bad()) throw ScriptError(line, "the script cannot be read");
    // A last line without a newline still counts. An empty rest after the final newline ends the
    // input.
    return !text.empty();
}

}  // namespace

// Returns 0 when the script finishes or the host asks to quit, 1 when an expect fails, and 2 when
// a line cannot be carried out. The closing "result" line is written only when the whole script
// was read, so its absence tells a reader that the run stopped early.
int Runner::run(std::istream& in) {
    std::string text;
    int line = 0;
    try {
        // The line counter rises only after the read, so readLine gets line + 1 to name the line
        // it is working on.
        while (readLine(in, text, line + 1, kMaxLineLength)) {
            ScriptCommand c;
            // A line that yields no command is skipped and left out of the commands total, but it
            // still counts for line numbers.
            if (!parseScriptLine(++line, text, c)) continue;
            ++commands_;
            if (!execute(c)) return 1;
            if (host_.quitRequested()) {
                out_ << R"({"quit":true,"line":)" << line << "}\n";
                return 0;
            }
        }
    } catch (const ScriptError& e) {
        err_ << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        // Anything else a line sets off (out of memory, a failed library call) ends the run
        // the same way, naming the line.
        err_ << "line " << line << ": " << e.what() << "\n";
        return 2;
    }
    out_ << R"({"result":"ok","commands":)" << commands_ << R"(,"expects":)" << expects_ << "}\n";
    return 0;
}

// Walks a path such as "game/a/b": the first segment picks the root, then each further segment is
// looked up with findDescendant from the element found before it. With mayBeMissing, an unloaded
// game or an unfound segment gives null, but an empty path or a wrong first segment still throws,
// since that is a mistake in the script and not an answer about the screen.
DisplayObject* Runner::element(const std::string& path, int line, bool mayBeMissing) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    for (std::string seg; std::getline(ss, seg, '/');) parts.push_back(seg);
    if (parts.empty()) throw ScriptError(line, "empty path");
    DisplayObject* cur = nullptr;
    if (parts[0] == "stage") {
        cur = &host_.engine().stage();
    } else if (parts[0] == "game") {
        GameModule* g = host_.game();
        if (!g || !g->root()) {
            if (mayBeMissing) return nullptr;
            throw ScriptError(line, "no game is loaded (path " + path + ")");
        }
        cur = g->root().get();
    } else {
        throw ScriptError(line, "a path starts with 'stage' or 'game', not '" + parts[0] + "'");
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        auto* container = dynamic_cast<Container*>(cur);
        // An element that is no container has nothing below it, so a path going on past it ends as
        // a missing element.
        DisplayObject* next = container ? container->findDescendant(parts[i]) : nullptr;
        if (!next) {
            if (mayBeMissing) return nullptr;
            throw ScriptError(line, "no element " + path);
        }
        cur = next;
    }
    return cur;
}

Runner::Target Runner::resolve(const std::string& path, int line) {
    Target t;
    t.path = path;
    // Coordinates are tried before paths, so "120,80" never reaches the element lookup. A target
    // without an element is how centre() and tapPoint() recognise a plain point.
    if (parsePoint(path, t.point)) return t;
    t.element = element(path, line);
    return t;
}

// The middle of the whole box, neither cut to the screen nor hit-tested. It suits the end of a
// drag or a move, where something else may lie on top; a press needs tapPoint() instead.
Point Runner::centre(const Target& t) {
    if (!t.element) return t.point;
    Rect b = t.element->stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
}

// A point where the element, or something inside it, is what the pointer hits: the centre
// of its box when that works, else the first hit on finer and finer grids over the box.
Point Runner::tapPoint(const Target& t, int line) {
    // Plain coordinates are taken at their word: no hit test is made for them.
    if (!t.element) return t.point;
    Stage& stage = host_.engine().stage();
    if (t.element == &stage) return centre(t);
    Rect b = t.element->stageBounds();
    if (b.empty())
        throw ScriptError(line,
                          "no point where " + t.path + " is the target (it shows nothing yet)");
    Rect screen{0, 0, stage.width(), stage.height()};
    if (!b.intersects(screen))
        throw ScriptError(line,
                          "no point where " + t.path + " is the target (it is off the screen)");
    // Only the part on the screen is searched. A box from x = -100 to 300 on an 800 wide stage is
    // cut to 0..300, so its first try is at x = 150, not 100.
    double l = std::max(b.x, 0.0), tp = std::max(b.y, 0.0);
    double r = std::min(b.right(), stage.width()), bt = std::min(b.bottom(), stage.height());
    Point c{(l + r) / 2, (tp + bt) / 2};
    if (isWithin(stage.hitTarget(c), t.element)) return c;
    // Points sit in the middle of the grid cells: with n = 5 over 0..300 the x values are 30, 90,
    // 150, 210 and 270. Coarse grids come first because they are cheap; an element that is covered
    // everywhere costs 1 + 25 + 225 + 1681 = 1932 hit tests before the error.
    for (int n : {5, 15, 41}) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                Point p{l + (r - l) * (i + 0.5) / n, tp + (bt - tp) * (j + 0.5) / n};
                if (isWithin(stage.hitTarget(p), t.element)) return p;
            }
    }
    throw ScriptError(line, "no point where " + t.path + " is the target");
}

void Runner::pointer(const char* what, Point p) {
    Stage& stage = host_.engine().stage();
    std::string w = what;
    // Whatever is neither "down" nor "up" is sent as a move.
    if (w == "down")
        stage.pointerDown(p.x, p.y);
    else if (w == "up")
        stage.pointerUp(p.x, p.y);
    else
        stage.pointerMove(p.x, p.y);
}

void Runner::wait(double ms) {
    if (ms > 0) host_.engine().advance(ms);
}

// False comes only from a failed expect; other troubles throw. Arguments are indexed directly, so
// a command must arrive with those its branch reads; just dump and dialog look at the count
// themselves.
bool Runner::execute(const ScriptCommand& c) {
    const auto& a = c.args;
    const std::string& n = c.name;
    if (n == "wait") {
        double ms = 0;
        if (!parseWithin(a[0], 0, kMaxWaitMs, ms))
            throw ScriptError(c.line, "wait takes milliseconds from 0 to " + limit(kMaxWaitMs) +
                                          ", not '" + a[0] + "'");
        wait(ms);
    } else if (n == "tap" || n == "down") {
        // The point is settled before any event is sent, so a target that cannot be hit throws
        // with the pointer untouched. The move puts the pointer there before the press.
        Point p = tapPoint(resolve(a[0], c.line), c.line);
        pointer("move", p);
        pointer("down", p);
        if (n == "tap") pointer("up", p);
    } else if (n == "move" || n == "up") {
        pointer(n.c_str(), centre(resolve(a[0], c.line)));
    } else if (n == "drag") {
        // Both ends are resolved before the press, so a wrong second path cannot leave the pointer
        // held down.
        Point from = tapPoint(resolve(a[0], c.line), c.line);
        Target to = resolve(a[1], c.line);
        pointer("move", from);
        pointer("down", from);
        // Worked out after the press, so the box is read as the press left it.
        Point end = centre(to);
        pointer("move", end);
        pointer("up", end);
    } else if (n == "rub") {
        double count = 0;
        if (!parseWithin(a[1], 0, kMaxRubMoves, count) || count != std::floor(count))
            throw ScriptError(c.line, "rub takes a whole number of moves from 0 to " +
                                          limit(kMaxRubMoves) + ", not '" + a[1] + "'");
        Target t = resolve(a[0], c.line);
        Point m = centre(t);
        double dx = 0, dy = 0;
        // The moves swing between two points around the centre. For an 80x40 box dx is 20 and dy
        // is 5, so even moves go to (-20, -5) from the centre and odd ones to (+20, +5). For plain
        // coordinates both stay 0 and the moves all land on the same point. No press is made here:
        // a script that rubs with something held sends down before and up after.
        if (t.element) {
            Rect b = t.element->stageBounds();
            dx = b.w / 4;
            dy = b.h / 8;
        }
        for (int i = 0; i < static_cast<int>(count); ++i)
            pointer("move", i % 2 ? Point{m.x + dx, m.y + dy} : Point{m.x - dx, m.y - dy});
    } else if (n == "key") {
        host_.engine().stage().keyDown(a[0]);
    } else if (n == "expect") {
        return expect(c);
    } else if (n == "dump") {
        DisplayObject* e = element(a.empty() ? "stage" : a[0], c.line);
        out_ << dump(*e) << "\n";
    } else if (n == "state") {
        out_ << state() << "\n";
    } else if (n == "sounds") {
        // The text is written unquoted, so drainSounds() has to return a complete JSON value; the
        // same holds for drainLog() below.
        out_ << R"({"sounds":)" << host_.drainSounds() << "}\n";
    } else if (n == "log") {
        out_ << R"({"log":)" << host_.drainLog() << "}\n";
    } else if (n == "goto") {
        GameModule* g = host_.game();
        if (!g) throw ScriptError(c.line, "no game is loaded");
        if (!g->goToScreen(a[0]))
            throw ScriptError(c.line, "the game has no screen '" + a[0] + "'");
    } else if (n == "set") {
        GameModule* g = host_.game();
        if (!g) throw ScriptError(c.line, "no game is loaded");
        double v = 0;
        if (!parseWithin(a[1], -kMaxFieldValue, kMaxFieldValue, v))
            throw ScriptError(c.line, "set takes a number from -" + limit(kMaxFieldValue) + " to " +
                                          limit(kMaxFieldValue) + ", not '" + a[1] + "'");
        if (!g->setField(a[0], v))
            throw ScriptError(c.line, "the game has no numeric field '" + a[0] + "'");
    } else if (n == "dialog") {
        if (a.size() != 2)
            throw ScriptError(c.line, "usage: dialog save PATH|cancel or dialog print WxH|cancel");
        // The answer is separate from the tap on the button: Monkey::guidedEvent sends it just
        // before that tap.
        if (a[0] == "save") {
            if (a[1] == "cancel")
                host_.saveDialog().answerCancel();
            else
                host_.saveDialog().answerWith(a[1]);
        } else if (a[1] == "cancel") {
            host_.printPort().answerCancel();
        } else {
            double w = 0, h = 0;
            if (!parseSize(a[1], kMinPageSide, kMaxPageSide, w, h))
                throw ScriptError(
                    c.line, "dialog print takes a page size WxH in points, each from " +
                                limit(kMinPageSide) + " to " + limit(kMaxPageSide) + ", not '" +
                                a[1] + "'");
            host_.printPort().answerWith(w, h);
        }
    } else if (n == "resize") {
        double w = 0, h = 0;
        // parseSize has one lower bound for both sides, so 120 serves the height and the width's
        // own minimum of 160 is tested apart: 160x120 passes, 150x200 does not.
        if (!parseSize(a[0], 120, kMaxScreenSide, w, h) || w < 160)
            throw ScriptError(c.line, "resize takes a screen size WxH from 160x120 to " +
                                          limit(kMaxScreenSide) + "x" + limit(kMaxScreenSide) +
                                          ", not '" + a[0] + "'");
        // Fractions are cut off, so 800.9x480 becomes 800x480.
        host_.resize(static_cast<int>(w), static_cast<int>(h));
    } else if (n == "shot") {
        std::string error;
        if (!host_.shot(a[0], error)) throw ScriptError(c.line, "shot: " + error);
        out_ << R"({"shot":)" << JsonWriter().value(a[0]).str() << "}\n";
    }
    return true;
}

// Checks one "PATH.PROP op value". The left side is first reduced to either a number or a text,
// and that kind decides how the wanted value is read and which comparisons are allowed. A question
// that makes no sense throws; only an honest mismatch returns false.
bool Runner::expect(const ScriptCommand& c) {
    ++expects_;
    const std::string& lhs = c.args[0];
    const std::string& op = c.args[1];
    const std::string& want = c.args[2];
    static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
    bool known = false;
    for (auto* o : ops) known |= op == o;
    if (!known) throw ScriptError(c.line, "unknown comparison '" + op + "' (use == != < <= > >=)");
    // The last dot splits, so element names in the path may themselves contain dots.
    auto dot = lhs.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == lhs.size())
        throw ScriptError(c.line, "expect takes PATH.PROP, not '" + lhs + "'");
    std::string path = lhs.substr(0, dot), prop = lhs.substr(dot + 1);

    std::string actualText;
    double actual = 0;
    bool numeric = true;
    static const char* elementProps[] = {
        "frame", "label",    "totalFrames", "x",     "y",         "scaleX", "scaleY",
        "alpha", "rotation", "visible",     "armed", "takesTaps", "exists"};
    bool isElementProp = false;
    for (auto* p : elementProps) isElementProp |= prop == p;

    // For the bare path "game", a name from the list above means the root element, and any other
    // name means a field of the game. game.x is therefore the root's position even if the game has
    // a field called x.
    if (path == "game" && (prop == "screen" || !isElementProp)) {
        GameModule* g = host_.game();
        if (!g) throw ScriptError(c.line, "no game is loaded");
        if (prop == "screen") {
            numeric = false;
            actualText = g->screen();
        } else {
            bool found = false;
            for (auto& [name, value] : g->fields())
                if (name == prop) {
                    actual = value;
                    found = true;
                }
            if (!found) throw ScriptError(c.line, "the game has no numeric field '" + prop + "'");
        }
    } else if (!isElementProp) {
        throw ScriptError(c.line, "unknown property '" + prop + "'");
    } else if (prop == "exists") {
        // The one property for which a missing element is an answer, 0, instead of an error.
        actual = element(path, c.line, true) ? 1 : 0;
    } else {
        DisplayObject* e = element(path, c.line);
        auto* clip = dynamic_cast<Clip*>(e);
        // An element that is not a clip counts as having a single frame and an empty label, so
        // scripts need not know the kind.
        if (prop == "frame")
            actual = clip ? clip->currentFrame() : 1;
        else if (prop == "totalFrames")
            actual = clip ? clip->totalFrames() : 1;
        else if (prop == "label")
            numeric = false, actualText = clip ? clip->currentLabel() : "";
        else if (prop == "x")
            actual = e->x();
        else if (prop == "y")
            actual = e->y();
        else if (prop == "scaleX")
            actual = e->scaleX();
        else if (prop == "scaleY")
            actual = e->scaleY();
        else if (prop == "alpha")
            actual = e->alpha();
        else if (prop == "rotation")
            actual = e->rotation();
        else if (prop == "visible")
            actual = e->visible();
        else if (prop == "armed")
            actual = e->armed();
        else if (prop == "takesTaps")
            actual = e->takesTaps();
    }

    bool ok = false;
    double wantNum = 0;
    if (numeric) {
        if (!parseNumber(want, wantNum))
            throw ScriptError(c.line, "'" + want + "' is not a number (" + lhs + " is numeric)");
        // The tolerance grows with the wanted value but never drops below 1e-6. For 100 it is
        // 0.0001, so an actual 100.00005 equals 100 and, because the strict comparisons exclude
        // equals, is not greater than it.
        const double eps = 1e-6 * std::max(1.0, std::fabs(wantNum));
        bool eq = std::fabs(actual - wantNum) <= eps;
        if (op == "==")
            ok = eq;
        else if (op == "!=")
            ok = !eq;
        else if (op == "<")
            ok = actual < wantNum && !eq;
        else if (op == "<=")
            ok = actual < wantNum || eq;
        else if (op == ">")
            ok = actual > wantNum && !eq;
        else
            ok = actual > wantNum || eq;
        actualText = JsonWriter::number(actual);
    } else {
        if (op != "==" && op != "!=")
            throw ScriptError(c.line, lhs + " is a text: compare it with == or !=");
        // True when the texts match and the operator is ==, or when they differ and it is !=.
        ok = (actualText == want) == (op == "==");
    }
    if (!ok) {
        // An empty text is shown as "" so that the message does not end in nothing.
        err_ << "line " << c.line << ": expected " << lhs << " " << op << " " << want << ", actual "
             << (actualText.empty() && !numeric ? "\"\"" : actualText) << "\n";
        return false;
    }
    return true;
}

std::string Runner::dump(const DisplayObject& root) {
    JsonWriter j;
    // Iterative walk with an explicit stack of children still to write.
    struct Frame {
        const DisplayObject* obj;
        // Index of the child to write next; once it reaches the number of children, the object is
        // closed.
        size_t next;
    };
    // Leaves the object and its children array open. Each call must be paired with the
    // endArray().endObject() below, which runs when the frame is popped.
    auto open = [&](const DisplayObject& o) {
        j.beginObject().field("name", o.name());
        auto* clip = dynamic_cast<const Clip*>(&o);
        j.field("frame", clip ? clip->currentFrame() : 1)
            .field("label", clip ? clip->currentLabel() : std::string())
            .field("totalFrames", clip ? clip->totalFrames() : 1)
            .field("x", o.x())
            .field("y", o.y())
            .field("scaleX", o.scaleX())
            .field("scaleY", o.scaleY())
            .field("alpha", o.alpha())
            .field("visible", o.visible())
            .field("armed", o.armed())
            .field("takesTaps", o.takesTaps());
        Rect b = o.stageBounds();
        j.key("bounds").beginArray().value(b.x).value(b.y).value(b.w).value(b.h).endArray();
        j.key("children").beginArray();
    };
    std::vector<Frame> stack;
    open(root);
    stack.push_back({&root, 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        auto* c = dynamic_cast<const Container*>(f.obj);
        if (c && f.next < c->children().size()) {
            // The index is advanced before the push, because push_back may move the stack's
            // storage and leave f dangling. Nothing may use f after it.
            const DisplayObject* child = c->children()[f.next++].get();
            open(*child);
            stack.push_back({child, 0});
        } else {
            j.endArray().endObject();
            stack.pop_back();
        }
    }
    return j.str();
}

// The "game" key is present either way: null without a game, otherwise the game's id, followed by
// its screen and fields.
std::string Runner::state() {
    GameModule* g = host_.game();
    JsonWriter j;
    j.beginObject();
    // Inserted unescaped, so launcherState() must itself be valid JSON.
    j.key("launcher").rawValue(host_.launcherState());
    if (!g) {
        j.key("game").null();
    } else {
        j.field("game", g->id()).field("screen", g->screen()).key("fields").beginObject();
        for (auto& [name, value] : g->fields()) j.field(name, value);
        j.endObject();
    }
    j.endObject();
    return j.str();
}

}  // namespace pc
