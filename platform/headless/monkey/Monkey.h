#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/geom/Geometry.h"
#include "engine/util/Random.h"
#include "platform/headless/runner/Runner.h"

namespace pc {

class DisplayObject;
class RunnerHost;

// What the monkey checks beyond the host itself, wired by whoever owns the launcher.
struct MonkeyProbes {
    // What the last unloaded module still had running (must stay 0); null: not checked.
    std::function<std::size_t()> remainingAfterUnload;
    // A short name of the launcher's state ("menu", "game"); null: derived from the host.
    std::function<std::string()> launcherState;
    // The back button's element name and the icon names, tapped on purpose now and then.
    std::string backButton = "s2";
    std::vector<std::string> icons = {"icon111", "icon112", "icon113"};
    // An element never touched (the exit button quits the app).
    std::string avoid = "Q";
};

// The outcome of a run: how far it got, what it saw, and on a broken invariant which event
// broke it and the runner script that replays the events up to that point.
struct MonkeyResult {
    bool ok = true;
    long events = 0;          // events sent (the failing one included)
    std::string failure;      // what broke
    std::string failedEvent;  // the failing event's commands, "; "-joined
    std::set<std::pair<std::string, std::string>> screens;  // (game id, screen label)
    std::set<std::string> launcherStates;
    std::string script;  // runner commands sent so far, one a line
};

// Sends pseudo-random input (deterministic for a seed) through the runner's commands:
// taps, presses, drags and rubs (half aimed at armed elements found in the display tree),
// waits, back and icon taps and harmless keys; checks invariants after every event.
class Monkey {
  public:
    Monkey(RunnerHost& host, std::uint64_t seed, MonkeyProbes probes = {});

    // Sends up to `events` more events; stops at the first broken invariant.
    const MonkeyResult& run(long events);
    const MonkeyResult& result() const { return result_; }
    // One JSON line: seed, events, screens and launcher states reached (and the failure).
    std::string summaryJson() const;
    // A runner script replaying the run so far, headed by the seed, the failure and the
    // petcare arguments (`replayArgs`) that replay it.
    std::string replayScript(const std::string& replayArgs) const;

  private:
    struct Aim {
        DisplayObject* element = nullptr;
        Point point;
    };
    void step();
    void send(const std::string& line);
    std::string check();
    void observe();

    double chance() { return random_.uniform(); }
    std::int64_t between(std::int64_t lo, std::int64_t hi) { return random_.between(lo, hi); }
    Point randomPoint();
    Point randomPointIn(const Rect& r);
    bool avoided(Point p);
    bool hitsWithin(Point p, const DisplayObject* element);
    std::vector<DisplayObject*> armedElements();
    std::vector<DisplayObject*> drawnElements();
    bool aimAt(DisplayObject* element, Point& out);
    bool aimAtArmed(Aim& out);
    bool aimAtNamed(const std::string& name, Point& out);
    static std::string coord(Point p);

    void tapEvent();
    void pressEvent();
    void dragEvent();
    void rubEvent();
    void waitEvent();
    bool backEvent();
    bool iconEvent();
    void keyEvent();

    RunnerHost& host_;
    std::uint64_t seed_;
    MonkeyProbes probes_;
    Random random_;
    std::ostringstream sink_, errors_;
    Runner runner_;
    MonkeyResult result_;
    std::vector<std::string> eventLines_;  // commands of the event being sent
    int line_ = 0;
    bool down_ = false;  // a pointer is held down
};

}  // namespace pc
