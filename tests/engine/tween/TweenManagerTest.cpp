#include <gtest/gtest.h>

#include <memory>

#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"

namespace pc {
namespace {

// A display element with a fixed content box.
struct Box : DisplayObject {
    Rect box{-20, -10, 40, 30};
    Rect localBounds() const override { return box; }
};

struct Fixture : ::testing::Test {
    Scheduler clock;
    TweenManager tweens{clock, 800, 480};
    std::shared_ptr<Box> box = std::make_shared<Box>();
    int done = 0;
    std::function<void()> count() {
        return [this] { ++done; };
    }
};

using Slide = Fixture;
using Transition = Fixture;

TEST_F(Slide, ValueAtEachTickAndExactEnd) {
    box->setX(0);
    auto h = tweens.slide(box, {{TweenProp::x, 100}}, {1.0, easing::none}, count());
    clock.advanceFrames(12);
    EXPECT_DOUBLE_EQ(box->x(), 50);
    clock.advanceFrames(11);
    EXPECT_DOUBLE_EQ(box->x(), 100.0 * 23 / 24);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(h->alive());
    clock.advanceFrames(1);  // tick 24 is exactly 1 s
    EXPECT_EQ(box->x(), 100);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(h->alive());
    clock.advanceFrames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(Slide, EasedAndStartedBetweenTicks) {
    box->setY(10);
    box->setAlpha(1);
    clock.advance(10);  // start off the tick grid; ends at 110 ms, first tick after is 125 ms
    tweens.slide(box, {{TweenProp::y, 110}, {TweenProp::alpha, 0.5, 0.0}}, {0.1, easing::strongOut},
                 count());
    EXPECT_EQ(box->alpha(), 0.0);  // explicit start value applied at once
    clock.advanceFrames(2);        // 83.33 ms: 73.33 ms into the slide
    double u = 1 - std::pow(1 - 73.333333333 / 100, 5);
    EXPECT_NEAR(box->y(), 10 + 100 * u, 1e-6);
    EXPECT_NEAR(box->alpha(), 0.5 * u, 1e-6);
    EXPECT_EQ(done, 0);
    clock.advanceFrames(1);
    EXPECT_EQ(box->y(), 110);
    EXPECT_EQ(box->alpha(), 0.5);
    EXPECT_EQ(done, 1);
}

TEST_F(Slide, FaceAlongPathTurnsTowardsTheTarget) {
    tweens.slide(box, {{TweenProp::x, 100, 0.0}, {TweenProp::y, 100, 0.0}},
                 {1.0, easing::none, true});
    EXPECT_DOUBLE_EQ(box->rotation(), 45);
    tweens.slide(box, {{TweenProp::x, -50}}, {1.0, easing::none, true});
    EXPECT_DOUBLE_EQ(box->rotation(), 180);
}

TEST_F(Slide, CancelStopsWhereItIsAndDestroyedTargetEndsQuietly) {
    auto h = tweens.slide(box, {{TweenProp::x, 240}}, {1.0, easing::none}, count());
    clock.advanceFrames(6);
    h->cancel();
    clock.advanceFrames(30);
    EXPECT_DOUBLE_EQ(box->x(), 60);
    EXPECT_EQ(done, 0);

    auto other = std::make_shared<Box>();
    auto g = tweens.slide(other, {{TweenProp::x, 240}}, {1.0, easing::none}, count());
    other.reset();
    EXPECT_FALSE(g->alive());
    clock.advanceFrames(30);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(Slide, ByReferenceNeedsASharedElement) {
    auto h = tweens.slide(*box, {{TweenProp::x, 10}}, 0.1);
    EXPECT_TRUE(h->alive());
    Box unowned;  // not held by a shared_ptr: it cannot be tracked safely, so nothing runs
    auto none = tweens.transition(unowned, {TransitionKind::fade, TransitionDir::in, 1.0});
    EXPECT_FALSE(none->alive());
    EXPECT_EQ(unowned.alpha(), 1);
    clock.advanceFrames(3);
    EXPECT_EQ(box->x(), 10);
}

TEST_F(Slide, ReplacesOnlyOnSharedProperties) {
    auto onX = tweens.slide(box, {{TweenProp::x, 100}}, {1.0, easing::none}, count());
    auto onY = tweens.slide(box, {{TweenProp::y, 100}}, {1.0, easing::none}, count());
    clock.advanceFrames(12);
    EXPECT_TRUE(onX->alive());
    auto again = tweens.slide(box, {{TweenProp::x, 0}}, {0.5, easing::none}, count());
    EXPECT_FALSE(onX->alive());
    EXPECT_TRUE(onY->alive());
    clock.advanceFrames(12);
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(box->y(), 100);
    EXPECT_EQ(done, 2);  // the replaced slide never completes
}

// Each kind, IN then OUT, from its designed place: start, middle and end.
TEST_F(Transition, InAndOutOfEachKind) {
    struct Case {
        TransitionKind kind;
        int point;
    } cases[] = {{TransitionKind::zoom, 5},
                 {TransitionKind::fade, 5},
                 {TransitionKind::photo, 5},
                 {TransitionKind::fly, 4}};
    for (auto c : cases) {
        auto b = std::make_shared<Box>();
        b->setX(300);
        b->setY(200);
        b->setScaleX(1.5);
        b->setScaleY(0.5);
        b->setAlpha(0.8);
        b->setVisible(false);
        int finished = 0;
        TransitionParams params{c.kind, TransitionDir::in, 1.0, easing::strongOut, c.point};
        tweens.transition(b, params, [&] { ++finished; });
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_TRUE(b->visible());
        if (c.kind == TransitionKind::zoom) {
            EXPECT_EQ(b->scaleX(), 0);
        }
        if (c.kind == TransitionKind::fade || c.kind == TransitionKind::photo) {
            EXPECT_EQ(b->alpha(), 0);
        }
        if (c.kind == TransitionKind::fly) {
            EXPECT_LT(b->x(), 0);
        }
        clock.advanceFrames(6);
        if (c.kind == TransitionKind::photo) {
            EXPECT_GT(b->colorTransform().add[0], 0.1);  // flashing towards white
            EXPECT_NEAR(b->alpha(), 0.8, 1e-9);          // alpha is up early
        }
        clock.advanceFrames(18);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(b->visible());
        EXPECT_EQ(b->x(), 300);
        EXPECT_EQ(b->y(), 200);
        EXPECT_EQ(b->scaleX(), 1.5);
        EXPECT_EQ(b->scaleY(), 0.5);
        EXPECT_EQ(b->alpha(), 0.8);
        EXPECT_TRUE(b->colorTransform().isIdentity());

        params.dir = TransitionDir::out;
        tweens.transition(b, params, [&] { ++finished; });
        clock.advanceFrames(23);
        EXPECT_TRUE(b->visible());
        EXPECT_EQ(finished, 1);
        clock.advanceFrames(1);
        EXPECT_EQ(finished, 2);
        EXPECT_FALSE(b->visible());
        EXPECT_EQ(b->x(), 300);
        EXPECT_EQ(b->y(), 200);
        EXPECT_EQ(b->scaleX(), 1.5);
        EXPECT_EQ(b->scaleY(), 0.5);
        EXPECT_EQ(b->alpha(), 0.8);
        EXPECT_TRUE(b->colorTransform().isIdentity());
    }
}

TEST_F(Transition, FlyStartsFullyOutsideTheEdge) {
    // Box {-20,-10,40,30} at scale 2 spans x -40..40 and y -20..40 around the origin.
    struct Case {
        int point;
        double x, y;
    } cases[] = {
        {2, 300, -40},  // top centre: only y, bottom edge of the box at 0
        {4, -40, 200},  // left centre: only x, right edge at 0
        {6, 840, 200},  // right centre: left edge at 800
        {8, 300, 500},  // bottom centre: top edge at 480
        {1, -40, -40},  // corner: both
        {5, 400, 240},  // centre of the playfield
    };
    for (auto c : cases) {
        auto b = std::make_shared<Box>();
        b->setX(300);
        b->setY(200);
        b->setScaleX(2);
        b->setScaleY(2);
        tweens.transition(
            b, {TransitionKind::fly, TransitionDir::in, 1.0, easing::bounceOut, c.point});
        EXPECT_DOUBLE_EQ(b->x(), c.x) << c.point;
        EXPECT_DOUBLE_EQ(b->y(), c.y) << c.point;
        clock.advanceFrames(24);
        EXPECT_EQ(b->x(), 300) << c.point;
        EXPECT_EQ(b->y(), 200) << c.point;
    }
    // Fly OUT to the right ends just outside, then hides and comes back to its place.
    tweens.transition(box, {TransitionKind::fly, TransitionDir::out, 1.0, easing::none, 6});
    clock.advanceFrames(23);
    EXPECT_NEAR(box->x(), 820 * 23 / 24.0, 1e-9);  // 0 -> 820 (box half width 20)
    clock.advanceFrames(1);
    EXPECT_FALSE(box->visible());
    EXPECT_EQ(box->x(), 0);
}

TEST_F(Transition, BubbleZoomOutThenInOnTheSameTickEndsVisibleAtFullSize) {
    box->setScaleX(1.25);
    box->setScaleY(1.25);
    auto out = tweens.transition(
        box, {TransitionKind::zoom, TransitionDir::out, 0.5, easing::strongOut}, count());
    tweens.transition(box, {TransitionKind::zoom, TransitionDir::in, 0.5, easing::elasticOut},
                      count());
    EXPECT_FALSE(out->alive());
    clock.advanceFrames(48);
    EXPECT_TRUE(box->visible());
    EXPECT_EQ(box->scaleX(), 1.25);
    EXPECT_EQ(box->scaleY(), 1.25);
    EXPECT_EQ(done, 1);
}

TEST_F(Transition, InterruptedOutKeepsTheDesignedValues) {
    box->setX(300);
    box->setScaleX(2);
    box->setScaleY(2);
    tweens.transition(box, {TransitionKind::zoom, TransitionDir::out, 1.0, easing::none}, count());
    clock.advanceFrames(12);
    EXPECT_DOUBLE_EQ(box->scaleX(), 1);  // half shrunk
    tweens.transition(box, {TransitionKind::zoom, TransitionDir::in, 1.0, easing::none}, count());
    clock.advanceFrames(24);
    EXPECT_TRUE(box->visible());
    EXPECT_EQ(box->scaleX(), 2);

    // A fly OUT to a corner interrupted by a fly IN along x only: y is brought home too.
    tweens.transition(box, {TransitionKind::fly, TransitionDir::out, 1.0, easing::none, 9},
                      count());
    clock.advanceFrames(12);
    EXPECT_GT(box->y(), 200);
    tweens.transition(box, {TransitionKind::fly, TransitionDir::in, 1.0, easing::none, 4}, count());
    clock.advanceFrames(24);
    EXPECT_TRUE(box->visible());
    EXPECT_EQ(box->x(), 300);
    EXPECT_EQ(box->y(), 0);
    EXPECT_EQ(done, 2);  // only the two INs completed

    // A photo flash cut short by a fade leaves no white behind.
    tweens.transition(box, {TransitionKind::photo, TransitionDir::in, 1.0, easing::none});
    clock.advanceFrames(6);
    EXPECT_FALSE(box->colorTransform().isIdentity());
    tweens.transition(box, {TransitionKind::fade, TransitionDir::in, 0.5, easing::none});
    clock.advanceFrames(12);
    EXPECT_TRUE(box->colorTransform().isIdentity());
    EXPECT_EQ(box->alpha(), 1);
    // ... nor does a slide of its alpha.
    tweens.transition(box, {TransitionKind::photo, TransitionDir::in, 1.0, easing::none});
    clock.advanceFrames(6);
    tweens.slide(box, {{TweenProp::alpha, 0.5}}, 0.5);
    EXPECT_TRUE(box->colorTransform().isIdentity());
}

TEST_F(Transition, ZeroDurationFinishesAtOnce) {
    tweens.transition(box, {TransitionKind::fade, TransitionDir::out, 0, easing::none}, count());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(box->visible());
    EXPECT_EQ(box->alpha(), 1);
}

}  // namespace
}  // namespace pc
