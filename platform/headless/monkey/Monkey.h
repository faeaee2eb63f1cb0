#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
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
    // A folder the run may write pictures and screenshots into; empty: saves are cancelled
    // or fail, and no screenshots are taken.
    std::string scratchFolder;
    // Only goal-directed events (to see how far following the hints gets).
    bool guidedOnly = false;
    // Longest wall-clock time one event may take.
    double eventLimitMs = 10000;
    // How much the resident memory may grow after the first kWarmUpEvents events.
    double memoryGrowthLimitMb = 768;
};

// The outcome of a run: how far it got, what it saw, and on a broken invariant which event
// broke it and the runner script that replays the events up to that point.
struct MonkeyResult {
    bool ok = true;
    long events = 0;          // events sent (the failing one included)
    std::string failure;      // what broke
    std::string failedEvent;  // the failing event's commands, "; "-joined
    std::set<std::pair<std::string, std::string>> screens;    // (game id, screen label)
    std::map<std::string, std::set<std::string>> allScreens;  // game id -> its screen labels
    std::set<std::string> launcherStates;
    // Runner commands sent so far, one a line; only the first Monkey::kMaxScriptBytes of a
    // very long run are kept (scriptComplete false), which the seed replays instead.
    std::string script;
    bool scriptComplete = true;
};

// Sends pseudo-random input (deterministic for a seed) through the runner's commands:
// taps, presses, drags and rubs (half aimed at armed elements found in the display tree),
// waits, back and icon taps and harmless keys, mixed with goal-directed events that play as
// a child following the hints would (take the offered tool, carry it to the hint arrow's
// target and rub there, tap the armed button, answer the save and print dialogs), and now
// and then a screenshot or a resize; checks invariants after every event.
class Monkey {
  public:
    static constexpr double kGuidedShare = 0.5;  // of the stretches of events
    static constexpr long kWarmUpEvents = 2000;
    static constexpr std::size_t kMaxScriptBytes = 32u << 20;
    // Smallest visible box, in screen pixels each way, that an armed element must be
    // reachable in.
    static constexpr double kFingertip = 32;

    Monkey(RunnerHost& host, std::uint64_t seed, MonkeyProbes probes = {});
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Sends up to `events` more events; stops at the first broken invariant.
    const MonkeyResult& run(long events);
    const MonkeyResult& result() const { return result_; }
    // One JSON line: seed, events, screens and launcher states reached (and the failure).
    std::string summaryJson() const;
    // One JSON line: per game seen, the screens reached and those of its screens missed:
    // {"screensReached":{"113":{"reached":[...],"missing":[...]},...}}.
    std::string screensJson() const;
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
    std::string check(std::chrono::steady_clock::duration took);
    void observe();
    // Armed elements of the current screen: where each can be hit, for the reachability
    // invariant (checked over the whole run at its end).
    void surveyReachable();
    std::string unreachableAtEnd() const;
    void noteReached(const DisplayObject& element);
    // Resident memory beyond the warm-up's by more than the probes allow; "" when fine.
    std::string checkMemory();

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
    void shotEvent();
    void resizeEvent();
    // Goal-directed: one step as a child following the hints plays it.
    void guidedEvent();
    void carry(Point from, DisplayObject* target);
    void answerDialogFor(const DisplayObject& button);
    std::vector<DisplayObject*> hintTargets();
    bool hitsSide(Point p);
    bool placeOf(const DisplayObject* target, Point& out);
    DisplayObject* smallThing();
    bool aimOnGrid(DisplayObject* element, Point& out);
    // The part of the element's box on the screen and inside the windows of the scrolling
    // strips it lies in.
    Rect visibleBox(const DisplayObject& element);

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
    long shots_ = 0, saves_ = 0;
    bool guidedPhase_ = false;
    std::int64_t phaseLeft_ = 0;
    HandlePtr tickWatch_;
    double warmRssMb_ = 0;
    std::size_t surveys_ = 0;
    // (game id, screen) -> armed element name -> whether it was ever hit where it lies.
    std::map<std::pair<std::string, std::string>, std::map<std::string, bool>> reachable_;
};

}  // namespace pc
