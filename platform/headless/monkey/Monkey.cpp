/*
 * Drives the hosted app with input drawn from one seeded generator and stops at the first broken
 * invariant. run picks a kind of event by a random draw; the event's method aims with hit tests
 * against the live display tree and hands text commands to send, which records and executes them.
 * check then looks for a failure, and observe notes the screens and launcher states reached. A
 * seed repeats a run only while the number and order of random draws stay the same, so an added or
 * moved draw changes what follows it. result_ gathers the outcome across calls of run for the
 * reports at the end.
 */
#include "platform/headless/monkey/Monkey.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/module/GameModule.h"
#include "platform/headless/JsonWriter.h"
#include "platform/headless/runner/RunnerHost.h"
#include "platform/headless/runner/Script.h"

namespace pc {

namespace {

// Key names sent now and then; the quitting keys (back, menu, search) are never among them.
const char* const kKeys[] = {"a", "z", "space", "enter", "left", "right", "up", "down", "tab", "1"};

// Aimed points are rounded before they are hit-tested, so the point tested is the very one sent:
// 12.3456 becomes 12.35.
double round2(double v) {
    return std::round(v * 100) / 100;
}

// An object counts as within itself; a null o is within nothing.
bool within(const DisplayObject* o, const DisplayObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

// runner_ is given sink_ and errors_, so the class must go on declaring those two before it:
// members are built in the order of their declaration, whatever the order here.
Monkey::Monkey(RunnerHost& host, std::uint64_t seed, MonkeyProbes probes)
    : host_(host),
      seed_(seed),
      probes_(std::move(probes)),
      random_(seed),
      runner_(host, sink_, errors_) {
    // Screens are noted at every frame tick, so that a screen passed within one event (a
    // preloader that moves on at once) counts as reached.
    tickWatch_ = host_.engine().scheduler().onTick([this] {
        if (GameModule* g = host_.game()) result_.screens.insert({g->id(), g->screen()});
    });
}

// The tick callback captures this, so it must not outlive the object.
Monkey::~Monkey() {
    if (tickWatch_) tickWatch_->cancel();
}

const MonkeyResult& Monkey::run(long events) {
    // A failure stays in result_.ok, so a later call of run sends nothing more.
    for (long i = 0; i < events && result_.ok; ++i) {
        eventLines_.clear();
        ++result_.events;
        std::string broken;
        const auto start = std::chrono::steady_clock::now();
        try {
            // Stretches of play that follows the hints (long enough to finish a level)
            // alternate with stretches of random input; inside the first, random events
            // never leave the game on purpose.
            if (--phaseLeft_ <= 0) {
                // phaseLeft_ starts at 0, so the very first event draws a phase. A length of 1500
                // covers 1500 events, this one included, and a phase carries over from one call of
                // run to the next.
                guidedPhase_ = chance() < kGuidedShare;
                phaseLeft_ = guidedPhase_ ? between(2000, 12000) : between(100, 1500);
            }
            // -1 marks a guided event: about 96 in 100 during a guided stretch, 10 in 100
            // otherwise. The rest get a fresh draw that the thresholds below split up; 0.35, for
            // example, gives a press.
            double r = chance() < (guidedPhase_ ? 0.96 : 0.1) ? -1 : chance();
            if (probes_.guidedOnly) r = -1;
            if (r < 0)
                guidedEvent();
            else if (r < 0.30)
                tapEvent();
            else if (r < 0.42)
                pressEvent();
            else if (r < 0.52)
                dragEvent();
            else if (r < 0.60)
                rubEvent();
            else if (r < 0.874)
                waitEvent();
            else if (r < 0.88) {  // rare, so a game gets a long go before it is left
                // The short circuit keeps backEvent from running in a guided stretch. When
                // backEvent returns false it has sent nothing, so a plain tap takes its place.
                if (guidedPhase_ || !backEvent()) tapEvent();
            } else if (r < 0.92) {
                if (!iconEvent()) tapEvent();
            } else if (r < 0.94)
                keyEvent();
            else if (r < 0.942)
                resizeEvent();
            else if (r < 0.943)
                shotEvent();
            else
                tapEvent();
        } catch (const std::exception& e) {
            broken = std::string("exception escaped: ") + e.what();
        } catch (...) {
            broken = "exception escaped (not a std::exception)";
        }
        // After an exception the checks are skipped, so its text stays as the failure. observe
        // runs either way, so the failing event's screens are counted too.
        if (broken.empty()) broken = check(std::chrono::steady_clock::now() - start);
        observe();
        if (!broken.empty()) {
            result_.ok = false;
            result_.failure = broken;
            for (size_t k = 0; k < eventLines_.size(); ++k)
                result_.failedEvent += (k ? "; " : "") + eventLines_[k];
        }
    }
    // This is judged whenever a call of run ends without a failure, so a run split into several
    // calls is judged at the end of each.
    if (result_.ok) {
        if (std::string broken = unreachableAtEnd(); !broken.empty()) {
            result_.ok = false;
            result_.failure = broken;
            result_.failedEvent = "the run's end";
        }
    }
    return result_;
}

// The line is recorded before it is executed, so a command that throws still shows up in
// failedEvent and, while the script has room, in the replay.
void Monkey::send(const std::string& line) {
    ScriptCommand c;
    parseScriptLine(++line_, line, c);
    // A very long run keeps only the start of its script (memory stays bounded); the seed
    // and the event count replay it whole.
    if (result_.script.size() + line.size() < kMaxScriptBytes)
        result_.script += line + "\n";
    else
        result_.scriptComplete = false;
    eventLines_.push_back(line);
    runner_.execute(c);
}

// Returns the first broken invariant it finds and looks no further; an empty string means that
// none is broken.
std::string Monkey::check(std::chrono::steady_clock::duration took) {
    if (host_.quitRequested()) return "the app asked to quit";
    const double ms = std::chrono::duration<double, std::milli>(took).count();
    if (ms > probes_.eventLimitMs)
        return "the event took " + std::to_string(static_cast<long>(ms)) + " ms (limit " +
               std::to_string(static_cast<long>(probes_.eventLimitMs)) + " ms)";
    if (std::string memory = checkMemory(); !memory.empty()) return memory;
    if (GameModule* g = host_.game()) {
        int misses = g->lookupFailures();
        if (misses > 0)
            return "game " + g->id() + " on screen " + g->screen() + ": " + std::to_string(misses) +
                   " element lookup(s) in game code found nothing";
    }
    // Taps anywhere may hit the back button too, so the last unload is checked after every event.
    if (probes_.remainingAfterUnload) {
        std::size_t left = probes_.remainingAfterUnload();
        if (left != 0)
            return "after the last back tap the unloaded module still had " + std::to_string(left) +
                   " thing(s) running";
    }
    return {};
}

void Monkey::observe() {
    if (GameModule* g = host_.game()) {
        result_.screens.insert({g->id(), g->screen()});
        // operator[] enters the game even while its labels are unknown, so screensJson lists it.
        // The labels are copied by the first event that finds a root with labels and are then left
        // alone.
        auto& all = result_.allScreens[g->id()];
        if (all.empty() && g->root())
            for (const auto& [label, frame] : g->root()->symbol().labels) all.insert(label);
    }
    // Surveys fall on events 3, 6, 9 and so on, and are passed over while a pointer is held down.
    if (!down_ && result_.events % 3 == 0) surveyReachable();
    result_.launcherStates.insert(probes_.launcherState ? probes_.launcherState()
                                  : host_.game()        ? "game"
                                                        : "menu");
}

// to_chars writes the shortest text that reads back as the same double, whatever the locale, so no
// precision is lost on the way through the script. 12.5 and 300 give "12.5,300". A double takes at
// most 24 characters here, so 64 hold both and the comma.
std::string Monkey::coord(Point p) {
    char buf[64];
    auto x = std::to_chars(buf, buf + sizeof buf, p.x);
    *x.ptr++ = ',';
    auto y = std::to_chars(x.ptr, buf + sizeof buf, p.y);
    return std::string(buf, y.ptr);
}

Point Monkey::randomPointIn(const Rect& r) {
    return {round2(r.x + chance() * r.w), round2(r.y + chance() * r.h)};
}

Point Monkey::randomPoint() {
    Stage& stage = host_.engine().stage();
    Point p;
    // Twenty avoided points in a row end the search, and the middle of the left edge is used.
    // Coordinates are rounded to a tenth: 98.76 becomes 98.8.
    for (int tries = 0; tries < 20; ++tries) {
        p = {std::round(chance() * stage.width() * 10) / 10,
             std::round(chance() * stage.height() * 10) / 10};
        if (!avoided(p)) return p;
    }
    return {0, stage.height() / 2};
}

bool Monkey::avoided(Point p) {
    if (probes_.avoid.empty()) return false;
    // Looked up at each call, since the display tree changes during a run. While no such element
    // is in the tree, nothing is avoided.
    DisplayObject* a = host_.engine().stage().findDescendant(probes_.avoid);
    return a && within(host_.engine().stage().hitTarget(p), a);
}

// A hit on a descendant counts as a hit on the element, but a point that lands in the avoided
// element does not count.
bool Monkey::hitsWithin(Point p, const DisplayObject* element) {
    return within(host_.engine().stage().hitTarget(p), element) && !avoided(p);
}

// Children are pushed last to first, so the stack gives them back first to last. This fixed order
// matters: callers pick by a random index, which must mean the same element in a replay. The
// pointers own nothing, so use them before sending a command that may change the tree.
std::vector<DisplayObject*> Monkey::armedElements() {
    Stage& stage = host_.engine().stage();
    DisplayObject* avoid = probes_.avoid.empty() ? nullptr : stage.findDescendant(probes_.avoid);
    // The back button has its own rare event: aimed at as often as the rest, it would end
    // every game after a few taps.
    DisplayObject* back =
        probes_.backButton.empty() ? nullptr : stage.findDescendant(probes_.backButton);
    std::vector<DisplayObject*> out;
    std::vector<DisplayObject*> todo{&stage};
    while (!todo.empty()) {
        DisplayObject* o = todo.back();
        todo.pop_back();
        // Skipping an object here drops its whole subtree, so nothing inside a hidden, avoided or
        // back element is listed.
        if (!o->visible() || o == avoid || o == back) continue;
        if (o != &stage && o->armed() && o->takesTaps() && !visibleBox(*o).empty())
            out.push_back(o);
        if (auto* c = dynamic_cast<Container*>(o))
            for (auto it = c->children().rbegin(); it != c->children().rend(); ++it)
                todo.push_back(it->get());
    }
    return out;
}

// Elements to rub over need not be armed: it is enough that they are named, visible and at least
// partly on the screen. The search starts at the game's root when there is one, else at the stage,
// and leaves that starting object out of the list.
std::vector<DisplayObject*> Monkey::drawnElements() {
    Stage& stage = host_.engine().stage();
    Rect screen{0, 0, stage.width(), stage.height()};
    GameModule* g = host_.game();
    DisplayObject* root = g && g->root() ? static_cast<DisplayObject*>(g->root().get()) : &stage;
    std::vector<DisplayObject*> out;
    std::vector<DisplayObject*> todo{root};
    while (!todo.empty()) {
        DisplayObject* o = todo.back();
        todo.pop_back();
        if (!o->visible()) continue;
        Rect b = o->stageBounds();
        if (o != root && !o->name().empty() && !b.empty() && b.intersects(screen)) out.push_back(o);
        if (auto* c = dynamic_cast<Container*>(o))
            for (auto it = c->children().rbegin(); it != c->children().rend(); ++it)
                todo.push_back(it->get());
    }
    return out;
}

// A point where the element (or something inside it) is what the pointer hits: its centre,
// a coarse grid over its box, then a few random points.
bool Monkey::aimAt(DisplayObject* element, Point& out) {
    Rect b = visibleBox(*element);
    double l = b.x, t = b.y, r = b.right(), bt = b.bottom();
    if (b.empty()) return false;
    Point c{round2((l + r) / 2), round2((t + bt) / 2)};
    // The comma expression notes the element as reached and sets out before it yields true. When
    // no point hits, out is left untouched.
    if (hitsWithin(c, element)) return noteReached(*element), out = c, true;
    const int n = 5;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // These are the centres of a five by five grid of cells: a box 100 wide starting at 0
            // is tried at 10, 30, 50, 70 and 90.
            Point p{round2(l + (r - l) * (i + 0.5) / n), round2(t + (bt - t) * (j + 0.5) / n)};
            if (hitsWithin(p, element)) return noteReached(*element), out = p, true;
        }
    for (int k = 0; k < 6; ++k) {
        Point p = randomPointIn({l, t, r - l, bt - t});
        if (hitsWithin(p, element)) return noteReached(*element), out = p, true;
    }
    return false;
}

bool Monkey::aimAtArmed(Aim& out) {
    auto armed = armedElements();
    // An element that no tried point hits, for instance because another covers it, leaves the
    // list, so the four tries go to different elements.
    for (int tries = 0; tries < 4 && !armed.empty(); ++tries) {
        size_t k = static_cast<size_t>(between(0, static_cast<std::int64_t>(armed.size()) - 1));
        if (aimAt(armed[k], out.point)) return out.element = armed[k], true;
        armed.erase(armed.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return false;
}

bool Monkey::aimAtNamed(const std::string& name, Point& out) {
    DisplayObject* e = host_.engine().stage().findDescendant(name);
    return e && e->visible() && aimAt(e, out);
}

// Half of the taps try for an armed element; when none can be hit they fall back to a random
// point, like the other half.
void Monkey::tapEvent() {
    Aim aim;
    Point p = chance() < 0.5 && aimAtArmed(aim) ? aim.point : randomPoint();
    send("tap " + coord(p));
    down_ = false;
}

// Sends a single step of a press, so a pointer may stay down across later events. While one is
// held, the odds are 40 down, 30 move and 30 up in 100; otherwise an up would have nothing to
// release, and its share goes to move.
void Monkey::pressEvent() {
    Aim aim;
    Point p = chance() < 0.5 && aimAtArmed(aim) ? aim.point : randomPoint();
    double r = chance();
    if (r < 0.4) {
        send("down " + coord(p));
        down_ = true;
    } else if (r < 0.7 || !down_) {
        send("move " + coord(p));
    } else {
        send("up " + coord(p));
        down_ = false;
    }
}

void Monkey::dragEvent() {
    Aim aim;
    Point from = aimAtArmed(aim) ? aim.point : randomPoint();
    Stage& stage = host_.engine().stage();
    Point to{round2(chance() * stage.width()), round2(chance() * stage.height())};
    send("down " + coord(from));
    int steps = static_cast<int>(between(0, 4));
    for (int i = 1; i <= steps; ++i) {
        // Dividing by steps + 1 keeps these points short of the target, which gets its own move
        // below. With 3 steps from x 100 to x 300 they lie at 150, 200 and 250.
        double f = static_cast<double>(i) / (steps + 1);
        send("move " +
             coord({round2(from.x + (to.x - from.x) * f), round2(from.y + (to.y - from.y) * f)}));
    }
    send("move " + coord(to));
    send("up " + coord(to));
    down_ = false;
}

void Monkey::rubEvent() {
    auto drawn = drawnElements();
    if (drawn.empty()) return tapEvent();
    DisplayObject* over =
        drawn[static_cast<size_t>(between(0, static_cast<std::int64_t>(drawn.size()) - 1))];
    Stage& stage = host_.engine().stage();
    Rect b = over->stageBounds();
    double l = std::max(b.x, 0.0), t = std::max(b.y, 0.0);
    double r = std::min(b.right(), stage.width()), bt = std::min(b.bottom(), stage.height());
    // The bounds are cut to the stage, so an element from x -30 to 70 is rubbed from 0 to 70. A
    // side is kept at 1 or more, so a sliver at the edge still gives a usable box.
    Rect box{l, t, std::max(r - l, 1.0), std::max(bt - t, 1.0)};
    Aim tool;
    // With a tool found, the rub is a drag that starts on it; otherwise the moves go out with no
    // press of their own.
    bool held = chance() < 0.6 && aimAtArmed(tool);
    if (held) send("down " + coord(tool.point));
    // At least four moves are made, so p holds the last of them when the up is sent there.
    int moves = static_cast<int>(between(4, 40));
    Point p{};
    for (int i = 0; i < moves; ++i) {
        p = randomPointIn(box);
        send("move " + coord(p));
    }
    if (held) send("up " + coord(p));
    down_ = false;
}

// Of 1000 waits about 850 last up to half a second, 145 last one to eight seconds, and 5 last a
// little over a minute.
void Monkey::waitEvent() {
    double r = chance();
    std::int64_t ms = r < 0.85    ? between(1, 500)
                      : r < 0.995 ? between(1000, 8000)
                                  : between(60000, 65000);
    send("wait " + std::to_string(ms));
}

// Returns false, with nothing sent, when the button is unnamed, missing, hidden or cannot be hit.
// The text after the # names the element for whoever reads the script or failedEvent.
bool Monkey::backEvent() {
    Point p;
    if (probes_.backButton.empty() || !aimAtNamed(probes_.backButton, p)) return false;
    send("tap " + coord(p) + "  # " + probes_.backButton);
    down_ = false;
    return true;
}

// Only one icon is picked; if it cannot be hit the others are not tried, and the caller taps
// elsewhere.
bool Monkey::iconEvent() {
    if (probes_.icons.empty()) return false;
    const std::string& name = probes_.icons[static_cast<size_t>(
        between(0, static_cast<std::int64_t>(probes_.icons.size()) - 1))];
    Point p;
    if (!aimAtNamed(name, p)) return false;
    send("tap " + coord(p) + "  # " + name);
    down_ = false;
    return true;
}

void Monkey::keyEvent() {
    send(std::string("key ") + kKeys[between(0, static_cast<std::int64_t>(std::size(kKeys)) - 1)]);
}

std::string Monkey::summaryJson() const {
    JsonWriter j;
    j.beginObject()
        .field("monkey", result_.ok ? "ok" : "failed")
        .field("seed", static_cast<unsigned long long>(seed_));
    j.field("events", result_.events);
    j.key("screens").beginArray();
    // Both sets iterate in sorted order, so the lists do not show the order in which screens or
    // states were reached.
    for (auto& [game, screen] : result_.screens)
        j.beginArray().value(game).value(screen).endArray();
    j.endArray();
    j.key("launcher").beginArray();
    for (auto& s : result_.launcherStates) j.value(s);
    j.endArray();
    if (!result_.ok) j.field("failure", result_.failure).field("event", result_.failedEvent);
    j.endObject();
    return j.str();
}

std::string Monkey::screensJson() const {
    JsonWriter j;
    j.beginObject().key("screensReached").beginObject();
    for (const auto& [game, all] : result_.allScreens) {
        j.key(game).beginObject().key("reached").beginArray();
        // Starts from all the labels and strikes out the screens reached. With labels a, b and c
        // and screens a and x reached, a and x are listed as reached, b and c as missing.
        std::set<std::string> missing = all;
        for (const auto& [g, screen] : result_.screens)
            if (g == game) {
                j.value(screen);
                missing.erase(screen);
            }
        j.endArray().key("missing").beginArray();
        for (const auto& s : missing) j.value(s);
        j.endArray().endObject();
    }
    j.endObject().endObject();
    return j.str();
}

// The commands run up to and including the failing event, and the closing state command comes
// after them. The header keeps the seed and the event count because, once the script has outgrown
// its limit, only those can repeat the whole run.
std::string Monkey::replayScript(const std::string& replayArgs) const {
    std::string s = "# Monkey run, seed " + std::to_string(seed_) + ", events 1.." +
                    std::to_string(result_.events) + "\n";
    s += "# replay: petcare " + replayArgs + " --script THIS_FILE\n";
    if (!result_.scriptComplete)
        s += "# the run was too long to keep its script whole: this is its start; replay it\n"
             "# with petcare " +
             replayArgs + " --monkey " + std::to_string(result_.events) + "\n";
    if (!result_.ok)
        s += "# event " + std::to_string(result_.events) + " (" + result_.failedEvent +
             ") broke: " + result_.failure + "\n";
    s += result_.script;
    s += "state\n";
    return s;
}

}  // namespace pc
