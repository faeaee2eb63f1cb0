/*
 * Checks that a ModuleContext counts the timers, listeners, tweens and sounds started through it
 * or handed to it, forgets those that end, and stops the rest on unloadAll() or destruction. Time
 * moves only through clock.advance(), so each test decides exactly what has run out. Simple
 * handles and a fake sound channel stand in for real resources and record whether they were
 * stopped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/module/ModuleContext.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"

namespace pc {
namespace {

// Plays until stop() is called and does not end by itself, so playing() turning false proves that
// the context stopped it.
class FakeChannel : public SoundChannel {
  public:
    void stop() override { playing_ = false; }
    void setVolume(double v) override { volume_ = v; }
    double volume() const override { return volume_; }
    bool playing() const override { return playing_; }

  private:
    bool playing_ = true;
    double volume_ = 1;
};

// A handle standing for an element listener.
class FlagHandle : public Handle {
  public:
    void cancel() override { alive_ = false; }
    bool alive() const override { return alive_; }

  private:
    bool alive_ = true;
};

TEST(ModuleContext, CountsOnlyWhatIsStillAliveAndUnloadLeavesNothing) {
    Scheduler clock;
    TweenManager tweens(clock);
    // Created after the clock and the tweens it uses, so it is destroyed before them.
    auto ctx = std::make_unique<ModuleContext>(clock, &tweens);
    auto clip = std::make_shared<DisplayObject>();
    int fired = 0;

    ctx->delay(100, [&] { ++fired; });
    ctx->delay(5000, [&] { ++fired; });
    ctx->every(50, 2, [&](int) { ++fired; });
    ctx->every(1000, 0, [&](int) { ++fired; });
    ctx->onTick([&] { ++fired; });
    ctx->own(ResourceKind::stageListener, std::make_shared<FlagHandle>());
    ctx->slide(*clip, {{TweenProp::x, 100}}, 0.2);
    // The slide works on x and the fade on alpha, so neither replaces the other and both are
    // counted.
    ctx->transition(*clip, {TransitionKind::fade, TransitionDir::in, 3.0});  // different property
    auto channel = std::make_shared<FakeChannel>();
    ctx->own(channel);
    // Two delays, two timers, one tick listener, one stage listener, two tweens and one sound make
    // nine.
    EXPECT_EQ(ctx->remainingTotal(), 9u);

    // By 500 ms the 100 ms delay, the two 50 ms repeats and the 0.2 second slide are over. The 3
    // second fade is still under way.
    clock.advance(500);  // the short delay, the counted timer and the short slide end by themselves
    EXPECT_EQ(ctx->remaining(ResourceKind::delay), 1u);
    EXPECT_EQ(ctx->remaining(ResourceKind::timer), 1u);
    EXPECT_EQ(ctx->remaining(ResourceKind::tween), 1u);
    EXPECT_EQ(ctx->remaining(ResourceKind::tickListener), 1u);
    EXPECT_EQ(ctx->remaining(ResourceKind::stageListener), 1u);
    EXPECT_EQ(ctx->remaining(ResourceKind::sound), 1u);

    ctx->unloadAll();
    EXPECT_EQ(ctx->remainingTotal(), 0u);
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(clock.pendingTimers(), 0u);
    EXPECT_EQ(tweens.running(), 0u);
    // Taken after the unload, so any later change means that something survived it.
    int before = fired;
    double alpha = clip->alpha();
    clock.advance(10000);
    EXPECT_EQ(fired, before);
    EXPECT_EQ(clip->alpha(), alpha);  // the fade stopped where it was
}

TEST(ModuleContext, UnloadCancelsWhatCancellingStartsAndDestructionUnloads) {
    Scheduler clock;
    int fired = 0;
    {
        ModuleContext ctx(clock);
        // A resource whose cancellation starts another one (as a sound stop hook might).
        class Chained : public Handle {
          public:
            Chained(ModuleContext& c, int& f) : ctx_(c), fired_(f) {}
            void cancel() override {
                // A second cancel does nothing, so the chain stops after one extra delay and
                // unloading can finish.
                if (!alive_) return;
                alive_ = false;
                // Runs while unloadAll() is at work, so the context has to accept a new resource
                // in the middle of unloading and cancel that one too.
                ctx_.delay(10, [this] { ++fired_; });
            }
            bool alive() const override { return alive_; }

          private:
            ModuleContext& ctx_;
            int& fired_;
            bool alive_ = true;
        };
        ctx.own(ResourceKind::other, std::make_shared<Chained>(ctx, fired));
        ctx.unloadAll();
        EXPECT_EQ(ctx.remainingTotal(), 0u);
        // The context still takes new work after an unload. These two are left for its destructor
        // to cancel at the end of the block, while the clock lives on to show whether they fire.
        ctx.delay(10, [&] { ++fired; });
        ctx.onTick([&] { ++fired; });
    }
    clock.advance(1000);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(clock.tickListeners(), 0u);
}

}  // namespace
}  // namespace pc
