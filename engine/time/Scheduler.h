#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"

namespace pc {

// Virtual clock with frame ticks, one-shot delays, repeating timers and per-frame listeners.
// Time moves only through advance(). Internally time is counted in exact integer units of
// 1/3 microsecond, so integer milliseconds and frame ticks (125000 units apart, 24 per
// second) are both exact. Everything due fires in time order; ties fire in the order they
// were scheduled (frame tick n+1 counts as scheduled when tick n fires). Handlers may
// schedule or cancel anything, themselves included.
class Scheduler {
  public:
    static constexpr std::int64_t kUnitsPerMs = 3000;
    static constexpr int kFramesPerSecond = 24;
    static constexpr std::int64_t kUnitsPerFrame = 1000 * kUnitsPerMs / kFramesPerSecond;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Moves time forward by ms (negative or NaN counts as 0), firing everything due on the way,
    // including what the handlers schedule within the span. A call from inside a handler does
    // nothing.
    void advance(double ms);
    // Advances exactly to the n-th next frame tick.
    void advanceFrames(int n);

    // Current time in milliseconds since the clock's start.
    double now() const;
    // Current time in internal units (exact).
    std::int64_t nowUnits() const;
    // Number of frame ticks fired so far (the last tick's number, 1-based).
    std::int64_t frame() const;
    // Milliseconds until the next thing due (a frame tick, delay or timer); 0 when one is due
    // now. A real-time driver sleeps this long when no input arrives.
    double msUntilNextDue() const;
    // Milliseconds converted to internal units, rounded to nearest; NaN and negatives give 0.
    static std::int64_t toUnits(double ms);

    // Runs fn once after ms milliseconds (negative counts as 0).
    HandlePtr delay(double ms, std::function<void()> fn);
    // Runs fn(tick) every periodMs (at least 1 ms) for count ticks (tick = 1..count); count <= 0
    // repeats forever.
    HandlePtr every(double periodMs, int count, std::function<void(int)> fn);
    // Runs fn at every frame tick, after the frame handler, in the order added; one added
    // during a tick first runs at the next tick.
    HandlePtr onTick(std::function<void()> fn);
    // Called at each frame tick before the tick listeners (the display tree's frame advance).
    void setFrameHandler(std::function<void()> fn);

    // Number of delays and timers still pending, and of tick listeners (for diagnostics).
    std::size_t pendingTimers() const;
    std::size_t tickListeners() const;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace pc
