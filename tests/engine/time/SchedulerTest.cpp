/*
 * Drives a Scheduler by hand and checks when delays, repeating timers and frame ticks run, and in
 * what order. Nothing happens until advance() or advanceFrames() moves the time, and handlers then
 * see now() at their own due time rather than at the end of the step. Several tests cancel or add
 * entries from inside a handler, since that changes the queue while it is being worked through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Scheduler.h"

namespace pc {
namespace {

TEST(Scheduler, FiresInTimeOrderAndTiesInSchedulingOrder) {
    Scheduler s;
    std::vector<std::string> log;
    s.delay(300, [&] { log.push_back("c300"); });
    s.delay(100, [&] { log.push_back("a100"); });
    s.delay(200, [&] { log.push_back("b200"); });
    s.delay(100, [&] { log.push_back("a100-second"); });
    // The timer is set up last, so its first call at 100 follows both delays due then, and its
    // second at 200 follows b200.
    s.every(100, 2, [&](int n) { log.push_back("t" + std::to_string(n)); });
    s.advance(250);
    EXPECT_EQ(log, (std::vector<std::string>{"a100", "a100-second", "t1", "b200", "t2"}));
    EXPECT_DOUBLE_EQ(s.now(), 250);
    s.advance(100);
    EXPECT_EQ(log.back(), "c300");
}

TEST(Scheduler, FrameTicksAre24PerSecondExactly) {
    Scheduler s;
    std::vector<double> at;
    s.onTick([&] { at.push_back(s.now()); });
    s.advance(1000);
    // A frame lasts 1000 / 24 ms, which a double cannot hold exactly. Time is therefore also
    // compared in whole units, where 24 frames make exactly one second.
    ASSERT_EQ(at.size(), 24u);
    EXPECT_EQ(s.frame(), 24);
    EXPECT_EQ(at.back(), 1000.0);  // tick 24 exactly at 1000 ms
    EXPECT_EQ(s.nowUnits(), 24 * Scheduler::kUnitsPerFrame);
    // Small uneven steps land on the same ticks.
    Scheduler t;
    int ticks = 0;
    t.onTick([&] { ++ticks; });
    // The step of 1.666... ms is rounded too, yet 600 of them must neither lose the last tick nor
    // add one.
    for (int i = 0; i < 600; ++i) t.advance(1000.0 / 600);
    EXPECT_EQ(ticks, 24);
    // advanceFrames goes exactly to the tick.
    t.advanceFrames(3);
    EXPECT_EQ(t.frame(), 27);
    EXPECT_EQ(t.nowUnits(), 27 * Scheduler::kUnitsPerFrame);
}

TEST(Scheduler, FrameHandlerRunsBeforeTickListeners) {
    Scheduler s;
    std::vector<std::string> log;
    // Registered before the frame handler on purpose, so the expected order cannot come from the
    // order of registration.
    s.onTick([&] { log.push_back("listener"); });
    s.setFrameHandler([&] { log.push_back("frame"); });
    s.advanceFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "listener", "frame", "listener"}));
}

TEST(Scheduler, RepeatingTimerCountsAndForever) {
    Scheduler s;
    std::vector<int> counted;
    auto h = s.every(50, 3, [&](int n) { counted.push_back(n); });
    int forever = 0;
    auto f = s.every(10, 0, [&](int) { ++forever; });
    // Stops 1 ms short of the third call at 150, so the timer has run twice and is still alive.
    s.advance(149);
    EXPECT_EQ(counted, (std::vector<int>{1, 2}));
    EXPECT_TRUE(h->alive());
    s.advance(1000);
    EXPECT_EQ(counted, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(h->alive());
    // The clock stands at 149 + 1000 = 1149 ms, which holds 114 full periods of 10 ms.
    EXPECT_EQ(forever, 114);
    EXPECT_TRUE(f->alive());
    f->cancel();
    s.advance(100);
    EXPECT_EQ(forever, 114);
    EXPECT_EQ(s.pendingTimers(), 0u);
}

TEST(Scheduler, ZeroPeriodTimerDoesNotSpin) {
    Scheduler s;
    int n = 0;
    s.every(0, 0, [&](int) { ++n; });
    s.advance(10);
    EXPECT_EQ(n, 10);  // at most one per millisecond
}

TEST(Scheduler, HandlersMayCancelAndScheduleDuringFiring) {
    Scheduler s;
    std::vector<std::string> log;
    HandlePtr later = s.delay(100, [&] { log.push_back("later"); });
    // Of two entries due at the same time, the first cancels the second.
    HandlePtr sameTime;
    s.delay(100, [&] {
        log.push_back("a100");
        sameTime->cancel();
    });
    sameTime = s.delay(100, [&] { log.push_back("never"); });
    HandlePtr victim;
    s.delay(50, [&] {
        log.push_back("first");
        later->cancel();
        victim->cancel();
        s.delay(0, [&] { log.push_back("zero-delay"); });  // due now: still in this advance
    });
    victim = s.delay(60, [&] { log.push_back("victim"); });
    // A timer that cancels itself on its second tick.
    HandlePtr self;
    self = s.every(30, 0, [&](int n) {
        log.push_back("self" + std::to_string(n));
        if (n == 2) self->cancel();
    });
    // In order: self1 at 30, first at 50 followed by the zero-delay it adds, self2 at 60, a100 at
    // 100. The victim due at 60 and the later one at 100 were cancelled at 50.
    s.advance(200);
    EXPECT_EQ(log, (std::vector<std::string>{"self1", "first", "zero-delay", "self2", "a100"}));
    EXPECT_FALSE(self->alive());
    EXPECT_FALSE(later->alive());
}

TEST(Scheduler, SelfReschedulingDelayKeepsItsRhythm) {
    Scheduler s;
    std::vector<double> at;
    std::function<void()> step = [&] {
        at.push_back(s.now());
        // Each new delay counts from the due time of the running one, so a single advance of 5000
        // ms still gives steps of exactly 250.
        if (at.size() < 4) s.delay(250, step);
    };
    s.delay(250, step);
    s.advance(5000);
    EXPECT_EQ(at, (std::vector<double>{250, 500, 750, 1000}));
}

TEST(Scheduler, TickListenersAddedOrRemovedDuringTick) {
    Scheduler s;
    std::vector<std::string> log;
    HandlePtr second;
    HandlePtr first = s.onTick([&] {
        log.push_back("first");
        second->cancel();  // removed before it runs: not called this tick
        // The new listener is added in the middle of a tick and must wait for the next one, so
        // "added" is missing from the first log.
        if (log.size() == 1) s.onTick([&] { log.push_back("added"); });
        first->cancel();  // removes itself mid-dispatch
    });
    second = s.onTick([&] { log.push_back("second"); });
    s.advanceFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    s.advanceFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(s.tickListeners(), 1u);
}

TEST(Scheduler, NegativeAndNestedAdvanceDoNothingHarmful) {
    Scheduler s;
    int fired = 0;
    s.delay(-5, [&] { ++fired; });  // due at once
    // Time does not run backwards, but entries already due still fire.
    s.advance(-100);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(s.now(), 0);
    s.delay(10, [&] {
        // If this inner call took effect, the clock would end far beyond the 20 ms checked below.
        s.advance(1000);  // ignored inside a handler
        ++fired;
    });
    s.advance(20);
    EXPECT_EQ(fired, 2);
    EXPECT_DOUBLE_EQ(s.now(), 20);
}

TEST(Scheduler, HandleOutlivingSchedulerIsSafe) {
    HandlePtr h;
    {
        Scheduler s;
        h = s.delay(100, [] {});
    }
    // The scheduler is gone by now, so the handle must answer, and accept a cancel, without
    // reaching into it.
    EXPECT_FALSE(h->alive());
    h->cancel();
}

// What a real-time driver sleeps for: the nearest of the next frame tick and the next delay
// or timer; cancelled ones no longer count.
TEST(Scheduler, TimeUntilTheNextThingDue) {
    Scheduler s;
    EXPECT_NEAR(s.msUntilNextDue(), 1000.0 / 24, 1e-9);
    auto h = s.delay(10, [] {});
    EXPECT_DOUBLE_EQ(s.msUntilNextDue(), 10);
    s.advance(4);
    // 4 of the 10 ms have passed. Once the delay is cancelled the frame tick is nearest again,
    // 41.67 - 4 = 37.67 ms away.
    EXPECT_DOUBLE_EQ(s.msUntilNextDue(), 6);
    h->cancel();
    EXPECT_NEAR(s.msUntilNextDue(), 1000.0 / 24 - 4, 1e-9);
    s.every(1, 0, [](int) {});
    EXPECT_DOUBLE_EQ(s.msUntilNextDue(), 1);
}

}  // namespace
}  // namespace pc
