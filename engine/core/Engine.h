#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/Stage.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Random.h"

namespace pc {

// The engine's moving parts wired together: virtual time drives frame ticks, each tick
// steps the stage's clips (running their cues), then tick listeners and tweens run.
class Engine {
  public:
    Engine(double stageWidth, double stageHeight, std::uint64_t seed);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Stage& stage() { return *stage_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }
    Random& random() { return random_; }

    // Advances virtual time, delivering ticks, delays and timers in time order.
    void advance(double ms) { scheduler_.advance(ms); }
    double now() const { return scheduler_.now(); }

  private:
    Scheduler scheduler_;
    std::shared_ptr<Stage> stage_;
    TweenManager tweens_;
    Random random_;
};

}  // namespace pc
