/*
 * Runs the seeded monkey against a headless app and checks that a sound run can be repeated
 * exactly and that a broken one stops with a usable report. Each test builds its app with makeApp,
 * lets the monkey look into the launcher through probesFor and reads the outcome from the
 * MonkeyResult. App and monkey get the same seed. Runner serves to print the state, to replay a
 * script, or to bring the app to a given game before the monkey starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/AppOptions.h"
#include "app/HeadlessApp.h"
#include "engine/display/Shape.h"
#include "engine/events/Event.h"
#include "engine/library/LibraryParser.h"
#include "platform/headless/monkey/Monkey.h"
#include "platform/headless/runner/Runner.h"
#include "shell/GameRoot.h"

namespace pc {
namespace {

// Everything but the seed is fixed here, so two apps made with the same seed start from equal
// options; the replay comparison rests on that.
std::unique_ptr<HeadlessApp> makeApp(std::uint64_t seed) {
    AppOptions o;
    o.headless = true;
    o.width = 800;
    o.height = 480;
    o.seed = seed;
    o.ads = "none";
    o.packageDir = PETCARE_PACKAGE_DIR;
    return std::make_unique<HeadlessApp>(o);
}

// The probes hold the app by reference, so it must outlive any Monkey that uses them. The state
// text starts with "menu", "game " or "no game "; the first test looks for "game " at position 0,
// which "no game " does not match.
MonkeyProbes probesFor(HeadlessApp& app) {
    MonkeyProbes p;
    p.remainingAfterUnload = [&app] { return app.launcher().game1().remainingAfterUnload(); };
    p.launcherState = [&app]() -> std::string {
        Main& m = app.launcher();
        if (!m.gameShown()) return "menu";
        return (m.game1().module() ? "game " : "no game ") + m.path();
    };
    return p;
}

TEST(Monkey, RunsAcrossLauncherAndGamesAndReplaysExactly) {
    auto app = makeApp(11);
    Monkey monkey(*app, 11, probesFor(*app));
    const MonkeyResult& r = monkey.run(4000);
    ASSERT_TRUE(r.ok) << r.failure << " at event " << r.events << ": " << r.failedEvent;
    EXPECT_EQ(r.events, 4000);
    EXPECT_TRUE(r.launcherStates.count("menu"));
    bool inGame = false;
    for (auto& s : r.launcherStates) inGame |= s.rfind("game ", 0) == 0;
    EXPECT_TRUE(inGame) << "the monkey never got a game on screen";
    EXPECT_FALSE(r.screens.empty());
    // Taken from the first app straight after its run; the output of the replay on a fresh app has
    // to contain this same text.
    std::ostringstream finalState;
    Runner(*app, finalState, finalState).execute(ScriptCommand{0, "state", {}, "state"});

    // The same seed sends the same events.
    auto again = makeApp(11);
    Monkey twin(*again, 11, probesFor(*again));
    EXPECT_EQ(twin.run(4000).script, r.script);

    // The script replays on a fresh app to the same state.
    auto replay = makeApp(11);
    std::ostringstream out, err;
    std::istringstream script(monkey.replayScript("--headless --seed 11"));
    EXPECT_EQ(Runner(*replay, out, err).run(script), 0) << err.str();
    EXPECT_NE(out.str().find(finalState.str()), std::string::npos) << out.str();
}

// Each case breaks one invariant in the running app; the monkey must stop at that event
// and hand back a script ending with it.
struct Breakage {
    const char* name;
    const char* failure;  // part of the expected message
    // Called before the Monkey is built, so changes to the probes reach it. Handles put into the
    // vector are cancelled at the end of the case.
    std::function<void(HeadlessApp&, MonkeyProbes&, std::vector<HandlePtr>&)> arrange;
};

TEST(Monkey, StopsAtTheEventThatBreaksAnInvariant) {
    const Breakage cases[] = {
        {"throwing listener", "exception escaped: boom",
         [](HeadlessApp& app, MonkeyProbes&, std::vector<HandlePtr>& keep) {
             // The counter lives in the listener: 39 pointer-downs pass and the 40th throws, so
             // the run is well under way when it breaks.
             keep.push_back(
                 app.engine().stage().addListener(events::pointerDown, [n = 0](Event&) mutable {
                     if (++n == 40) throw std::runtime_error("boom");
                 }));
         }},
        {"module left running", "still had 3",
         [](HeadlessApp&, MonkeyProbes& p, std::vector<HandlePtr>&) {
             // Reports 0 for the first 299 calls and 3 from the 300th on; that 3 is the number in
             // the expected message.
             p.remainingAfterUnload = [n = 0]() mutable -> std::size_t {
                 return ++n >= 300 ? 3 : 0;
             };
         }},
        {"slow event", "the event took",
         [](HeadlessApp&, MonkeyProbes& p, std::vector<HandlePtr>&) { p.eventLimitMs = -1; }},
        {"memory growth", "resident memory grew",
         [](HeadlessApp&, MonkeyProbes& p, std::vector<HandlePtr>&) {
             // In the same way, a growth of 0 is already over this limit.
             p.memoryGrowthLimitMb = -1;
         }},
        {"failed lookup in game code", "element lookup",
         [](HeadlessApp& app, MonkeyProbes&, std::vector<HandlePtr>& keep) {
             // The task repeats but does nothing until the engine's clock is past 120000 and a
             // game is running: dynamic_cast gives null when there is no GameRoot, so calls made
             // in the menu are passed over.
             keep.push_back(app.engine().scheduler().every(1000, 0, [&app](int) {
                 if (auto* g = dynamic_cast<GameRoot*>(app.game());
                     g && app.engine().now() > 120000)
                     g->noteLookupFailure();
             }));
         }},
    };
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = makeApp(5);
        MonkeyProbes probes = probesFor(*app);
        std::vector<HandlePtr> keep;
        c.arrange(*app, probes, keep);
        Monkey monkey(*app, 5, probes);
        const MonkeyResult& r = monkey.run(20000);
        ASSERT_FALSE(r.ok);
        // Ending below the 20000 events asked for shows that the monkey stopped at the failure
        // instead of playing on.
        EXPECT_LT(r.events, 20000);
        EXPECT_NE(r.failure.find(c.failure), std::string::npos) << r.failure;
        // The script ends with the failing event's commands.
        std::string lastEvent = r.failedEvent.substr(
            r.failedEvent.rfind("; ") == std::string::npos ? 0 : r.failedEvent.rfind("; ") + 2);
        // failedEvent may join several commands with "; ", and only the last is compared. For
        // "down 5,5; up 5,5" rfind gives 8, so the text from 10 on is "up 5,5"; the script must
        // then end with those 6 characters and a newline, hence the extra 1.
        EXPECT_EQ(r.script.substr(r.script.size() - lastEvent.size() - 1), lastEvent + "\n");
        std::string replay = monkey.replayScript("--headless --seed 5");
        EXPECT_NE(replay.find("seed 5"), std::string::npos);
        EXPECT_NE(replay.find(c.failure), std::string::npos);
        EXPECT_NE(monkey.summaryJson().find(R"("monkey":"failed")"), std::string::npos);
        // Done while the app still exists, since the handles belong to listeners and tasks inside
        // it.
        for (auto& h : keep) h->cancel();
    }
}

// Following the hints gets a game past its first activity, and the last line says which
// screens were reached and which were not.
TEST(Monkey, GoalDirectedPlayFinishesLevels) {
    auto app = makeApp(2);
    MonkeyProbes probes = probesFor(*app);
    probes.guidedOnly = true;
    Monkey monkey(*app, 2, probes);
    const MonkeyResult& r = monkey.run(4000);
    ASSERT_TRUE(r.ok) << r.failure << " at event " << r.events << ": " << r.failedEvent;
    ASSERT_EQ(r.allScreens.count("112"), 1U);
    for (const char* screen : {"level1", "level2", "level3", "finalPage"})
        EXPECT_EQ(r.screens.count({"112", screen}), 1U) << screen;
    // This fragment expects the reached screens in alphabetical order, finalPage before level1. It
    // breaks off after the comma behind level2, so level3 and others may follow.
    EXPECT_NE(monkey.screensJson().find(R"("112":{"reached":["finalPage","level1","level2",)"),
              std::string::npos)
        << monkey.screensJson();
}

// An armed element that nothing can reach (here a cover over the whole game) is reported
// at the end of the run, naming the game, the screen and the element.
TEST(Monkey, AnArmedElementNoTapReachesIsReported) {
    auto app = makeApp(4);
    std::ostringstream out;
    Runner runner(*app, out, out);
    // The game has to be opened before the cover is added, as the cover would lie over the
    // launcher's icon too.
    runner.execute(ScriptCommand{0, "wait", {"100"}, ""});
    runner.execute(ScriptCommand{0, "tap", {"stage/icon113"}, ""});
    runner.execute(ScriptCommand{0, "wait", {"4000"}, ""});
    auto lib = std::make_shared<Library>(parseLibrary("drawing cover box 0 0 2000 2000\n"));
    // This shared_ptr points at the drawing but shares ownership of the library, so the parsed
    // library lives as long as the pointer or a copy of it does.
    auto cover =
        std::make_shared<Shape>(std::shared_ptr<const Drawing>(lib, lib->drawing("cover")));
    app->engine().stage().addChild(cover);
    Monkey monkey(*app, 4, probesFor(*app));
    const MonkeyResult& r = monkey.run(100);
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.failure.find("game 113 on screen"), std::string::npos) << r.failure;
    EXPECT_NE(r.failure.find("was never where a tap could reach it"), std::string::npos);
}

}  // namespace
}  // namespace pc
