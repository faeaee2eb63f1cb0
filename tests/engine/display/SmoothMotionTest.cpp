#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/library/LibraryParser.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/timeline/ClipFactory.h"

using namespace pc;

namespace {

const char* kLib = R"(
drawing sq box 0 0 10 10
)";

// An engine whose tick listener scrolls a marked group (holding a shape at x 3) and an
// unmarked shape left by 10 units a tick, as a game's per-tick update does.
struct Scroll {
    ClipFactory factory{std::make_shared<Library>(parseLibrary(kLib))};
    Engine engine{800, 480, 1};
    std::shared_ptr<Container> group = std::make_shared<Container>();
    std::shared_ptr<Shape> plain = factory.makeShape("sq");
    HandlePtr tick;
    Scroll() {
        auto inner = factory.makeShape("sq");
        inner->setX(3);
        group->addChild(inner);
        group->setX(100);
        group->setY(20);
        group->setSmoothMotion(true);  // before it joins the stage: listed when added
        engine.stage().addChild(group);
        plain->setX(50);
        engine.stage().addChild(plain);
        tick = engine.scheduler().onTick([this] {
            group->setX(group->x() - 10);
            plain->setX(plain->x() - 10);
        });
    }
    // Where the items' origins are drawn at fraction f: {group's shape, plain shape}.
    std::pair<double, double> drawnAt(double f) {
        DrawList list;
        buildDrawList(engine.stage(), Affine{}, list, f);
        EXPECT_EQ(list.items.size(), 2u);
        return {list.items[0].transform.tx, list.items[1].transform.tx};
    }
};

}  // namespace

// The tick notes where marked elements start before the tick's own update moves them; the
// builder draws them (their subtree with them) that far along; unmarked ones stay put.
TEST(SmoothMotion, MarkedElementsAreDrawnBetweenTheirTickPositions) {
    Scroll r;
    EXPECT_FALSE(r.engine.stage().hasMotionBetweenTicks());
    r.engine.scheduler().advanceFrames(1);
    EXPECT_TRUE(r.engine.stage().hasMotionBetweenTicks());
    EXPECT_EQ(r.group->x(), 90);  // the state itself is tick-exact
    struct Case {
        double f, groupShape, plain;
    };
    for (Case c : {Case{0.5, 98, 40}, Case{0, 103, 40}, Case{1, 93, 40}, Case{-2, 103, 40},
                   Case{7, 93, 40}}) {
        auto [g, p] = r.drawnAt(c.f);
        EXPECT_DOUBLE_EQ(g, c.groupShape) << "f " << c.f;
        EXPECT_DOUBLE_EQ(p, c.plain) << "f " << c.f;
    }
    // y did not move: it stays exactly where it is.
    DrawList list;
    buildDrawList(r.engine.stage(), Affine{}, list, 0.5);
    EXPECT_EQ(list.items[0].transform.ty, 20);

    // Once it stops, nothing is between ticks after the next tick.
    r.tick->cancel();
    r.engine.scheduler().advanceFrames(1);
    EXPECT_FALSE(r.engine.stage().hasMotionBetweenTicks());
    EXPECT_EQ(r.drawnAt(0.5).first, 93);
}

// A wrap or a respawn moves further than a tick's scroll: it is drawn at once, not smeared
// across the screen, and does not keep the window drawing every refresh.
TEST(SmoothMotion, AJumpIsDrawnAtOnce) {
    Scroll r;
    r.tick->cancel();
    r.engine.scheduler().advanceFrames(1);
    r.group->setX(r.group->x() + 1000);
    EXPECT_FALSE(r.engine.stage().hasMotionBetweenTicks());
    EXPECT_DOUBLE_EQ(r.drawnAt(0.5).first, 1103);
    r.group->setX(100 - DisplayObject::kSmoothJumpLimit);  // at the limit: still a glide
    EXPECT_TRUE(r.engine.stage().hasMotionBetweenTicks());
    EXPECT_DOUBLE_EQ(r.drawnAt(0.5).first, 100 - DisplayObject::kSmoothJumpLimit / 2 + 3);
}

// At f = 1 the list is the one an unmarked tree gives, to the bit (a lerp at 1 is not: 0.3 +
// (0.1 - 0.3) is 0.10000000000000003), rotation and scale included.
TEST(SmoothMotion, FractionOneGivesTheTickExactList) {
    Scroll r;
    r.tick->cancel();
    r.group->setX(0.3);
    r.group->setRotation(30);
    r.group->setScaleY(2);
    r.engine.scheduler().advanceFrames(1);
    r.group->setX(0.1);
    ASSERT_TRUE(r.group->betweenTicks());
    DrawList marked, plain;
    buildDrawList(r.engine.stage(), Affine::fromProps(0, 0, 1.5, 1.5, 0), marked);
    r.group->setSmoothMotion(false);
    buildDrawList(r.engine.stage(), Affine::fromProps(0, 0, 1.5, 1.5, 0), plain);
    EXPECT_TRUE(marked == plain);
    EXPECT_EQ(marked.items[0].transform.tx, plain.items[0].transform.tx);
}

// The stage holds marked elements weakly: one that is gone, unmarked or taken off the stage
// no longer counts as moving.
TEST(SmoothMotion, GoneOrUnmarkedElementsDoNotCount) {
    Scroll r;
    r.engine.scheduler().advanceFrames(1);
    ASSERT_TRUE(r.engine.stage().hasMotionBetweenTicks());
    r.engine.stage().removeChild(r.group.get());
    EXPECT_FALSE(r.engine.stage().hasMotionBetweenTicks());
    r.engine.stage().addChild(r.group);
    EXPECT_TRUE(r.engine.stage().hasMotionBetweenTicks());
    r.group->setSmoothMotion(false);
    EXPECT_FALSE(r.engine.stage().hasMotionBetweenTicks());
    r.group->setSmoothMotion(true);
    r.engine.scheduler().advanceFrames(1);
    EXPECT_TRUE(r.engine.stage().hasMotionBetweenTicks());
    r.tick->cancel();
    r.engine.stage().removeChild(r.group.get());
    r.group.reset();
    EXPECT_FALSE(r.engine.stage().hasMotionBetweenTicks());
    r.engine.scheduler().advanceFrames(1);  // the dead entry is dropped without harm
    EXPECT_FALSE(r.engine.stage().hasMotionBetweenTicks());
}
