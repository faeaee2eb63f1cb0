#include <gtest/gtest.h>

#include "games/lion/LionSoundTable.h"
#include "shell/toolkit/CornerControls.h"
#include "shell/toolkit/KeptLookup.h"
#include "shell/toolkit/Rubbing.h"
#include "shell/toolkit/StepChain.h"
#include "shell/toolkit/ToolCursor.h"
#include "shell/toolkit/ToolIcon.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;

namespace {

struct Level {
    Harness h;
    FixtureGame g{h, lionSoundTable()};
    Level() {
        g.setup("level1", [this] { g.rootClip().stop(); });
        g.setup("selectPage", [this] { g.rootClip().stop(); });
        g.goToScreen("level1");
    }
    Stage& stage() { return h.engine.stage(); }
};

constexpr const char* kCornerNames[] = {"snd_mc", "snd_mc1"};
constexpr int kNoTool[] = {1};
constexpr CornerSet kLevelCorners{kCornerNames, kNoTool};

}  // namespace

TEST(StepChain, AStepFiresOnlyWhileItsScreenIsShown) {
    Level t;
    StepChain chain(t.g);
    EXPECT_EQ(chain.screen(), "level1");
    int ran = 0, unguarded = 0;
    chain.after(1000, [&] {
        ++ran;
        t.g.find<Clip>("barMc")->gotoAndStop(3);
    });
    chain.unguarded(1000, [&] { ++unguarded; });
    t.h.engine.advance(500);
    t.g.goToScreen("selectPage");  // the player leaves by the menu button
    t.h.engine.advance(1000);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(unguarded, 1);
    EXPECT_EQ(t.g.screen(), "selectPage");
    EXPECT_EQ(t.g.lookupFailures(), 0);

    t.g.goToScreen("level1");
    chain.after(600, [&] { ++ran; });
    t.h.engine.advance(600);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(t.g.context().remaining(ResourceKind::delay), 0u);
}

TEST(ToolCursor, CarriesAToolWithoutTakingThePointer) {
    Level t;
    ToolCursor cursor(t.g, *t.g.find<Clip>("dragMc"), "hit", 1500);
    auto* icon = t.g.find<Clip>("toolMc1");
    ToolIcon::makeAvailable(*icon, &t.g.hover);
    EXPECT_TRUE(icon->armed());
    EXPECT_EQ(icon->currentFrame(), 2);

    t.stage().pointerMove(700, 400);
    ToolIcon::pickUp(*icon, &t.g.hover);
    cursor.pickUp(5);
    EXPECT_EQ(icon->currentFrame(), 3);
    EXPECT_FALSE(icon->armed());
    EXPECT_EQ(cursor.frame(), 5);
    EXPECT_FALSE(t.h.system.pointerVisible());
    EXPECT_EQ(cursor.clip()->x(), 700);  // on the pointer at once

    t.stage().pointerMove(400, 240);
    EXPECT_EQ(cursor.clip()->x(), 400);
    EXPECT_EQ(cursor.clip()->y(), 240);
    EXPECT_TRUE(cursor.overlaps(*t.g.find<Clip>("look")));
    // Over the icon, the icon and not the cursor is what the pointer reaches.
    t.stage().pointerMove(700, 400);
    EXPECT_EQ(t.stage().hitTarget({700, 400}), icon);

    cursor.release();
    EXPECT_EQ(cursor.frame(), 1);
    EXPECT_EQ(cursor.clip()->x(), 1500);
    EXPECT_TRUE(t.h.system.pointerVisible());
    t.stage().pointerMove(300, 200);
    EXPECT_EQ(cursor.clip()->x(), 1500);  // parked, no longer following
}

TEST(Rubbing, TheBarCompletesOnItsLastQualifyingMove) {
    Level t;
    ToolCursor cursor(t.g, *t.g.find<Clip>("dragMc"), "hit", 1500);
    Clip* target = t.g.find<Clip>("look");
    Clip* fill = t.g.find<Clip>("loadClip");
    int done = 0;
    Rubbing::onFilled(t.g, *fill, [&] { ++done; });
    t.stage().pointerMove(400, 240);
    cursor.pickUp(2);
    auto move = [&](double x, double y) {
        t.stage().pointerMove(x, y);
        return Rubbing::move(cursor, *target, *fill, target, 4);
    };
    // Moves beside the target do not count.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(move(100 + i % 2, 100));
    EXPECT_EQ(fill->currentFrame(), 1);
    int moves = 0;
    while (done == 0 && moves < 50) {
        move(390 + (moves % 2) * 20, 240);
        ++moves;
        if (moves == 3) move(700, 60);  // one stray move in between
    }
    EXPECT_EQ(moves, fill->totalFrames() - 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(target->currentFrame(), 4);  // the look stops at its cap
    move(400, 240);
    EXPECT_EQ(done, 1);
}

TEST(CornerControls, HideTheToolOverAControlAndBringItBack) {
    Level t;
    ToolCursor cursor(t.g, *t.g.find<Clip>("dragMc"), "hit", 1500);
    CornerControls corners(t.g, "dragMc", "hit");
    auto check = [&](double x, double y) {
        t.stage().pointerMove(x, y);
        corners.update(kLevelCorners);
    };
    t.stage().pointerMove(400, 240);
    cursor.pickUp(6);
    check(35, 60);
    EXPECT_FALSE(cursor.clip()->visible());
    EXPECT_TRUE(t.h.system.pointerVisible());
    check(400, 300);
    EXPECT_TRUE(cursor.clip()->visible());
    EXPECT_FALSE(t.h.system.pointerVisible());

    cursor.release();
    cursor.follow();
    check(100, 60);
    EXPECT_FALSE(cursor.clip()->visible());
    check(400, 300);  // empty hand: nothing changes
    EXPECT_FALSE(cursor.clip()->visible());
    EXPECT_TRUE(t.h.system.pointerVisible());
}

// The controls are looked up once and kept: a control that leaves the display tree must not
// be used any more (a miss is counted), one that comes back or moves is seen again.
TEST(CornerControls, FollowAControlThatLeavesMovesOrComesBack) {
    Level t;
    ToolCursor cursor(t.g, *t.g.find<Clip>("dragMc"), "hit", 1500);
    CornerControls corners(t.g, "dragMc", "hit");
    auto check = [&](double x, double y) {
        t.stage().pointerMove(x, y);
        corners.update(kLevelCorners);
        return cursor.clip()->visible();
    };
    cursor.pickUp(6);
    EXPECT_FALSE(check(35, 60));
    auto* toggle = t.g.find<DisplayObject>("snd_mc");
    Container* parent = toggle->parent();
    std::shared_ptr<DisplayObject> kept = parent->removeChild(toggle);
    EXPECT_TRUE(check(35, 60));
    EXPECT_EQ(t.g.lookupFailures(), 1);
    parent->addChild(kept);
    EXPECT_FALSE(check(35, 60));
    kept->setX(kept->x() + 300);  // moved away: no new look-up, but its new place counts
    EXPECT_TRUE(check(35, 60));
    EXPECT_EQ(t.g.lookupFailures(), 1);
}

// A hit box handed in by the caller serves only for the hit child the controls look at; for
// another element the controls work the box out themselves.
TEST(CornerControls, TakeAHitBoxOnlyForTheirOwnHitChild) {
    Level t;
    ToolCursor cursor(t.g, *t.g.find<Clip>("dragMc"), "hit", 1500);
    CornerControls corners(t.g, "dragMc", "hit");
    cursor.pickUp(6);
    t.stage().pointerMove(400, 300);
    const Rect overToggle = t.g.find<DisplayObject>("snd_mc")->stageBounds();
    corners.update(kLevelCorners, *t.g.find<DisplayObject>("barMc"), overToggle);
    EXPECT_TRUE(cursor.clip()->visible());  // barMc's box is not the cursor's
    corners.update(kLevelCorners, *cursor.hit(), overToggle);
    EXPECT_FALSE(cursor.clip()->visible());
    corners.update(kLevelCorners, *cursor.hit(), cursor.hit()->stageBounds());
    EXPECT_TRUE(cursor.clip()->visible());
    EXPECT_EQ(t.g.lookupFailures(), 0);
}

// A kept element comes back without a look-up while the display tree is unchanged; a frame
// change that puts a new instance under the same name is looked up again and gives the new one
// (the old one is gone: its address may even be reused).
TEST(KeptLookup, FindsTheNewInstanceAfterAFrameChange) {
    Level t;
    int looks = 0;
    KeptLookup<Clip> bar;
    auto get = [&] {
        return bar.get([&] {
            ++looks;
            return t.g.find<Clip>("barMc");
        });
    };
    Clip* first = get();
    ASSERT_NE(first, nullptr);
    first->setX(first->x() + 10);  // moves and frame steps inside the element keep it
    first->findDescendantAs<Clip>("loadClip")->nextFrame();
    EXPECT_EQ(get(), first);
    EXPECT_EQ(looks, 1);

    std::weak_ptr<DisplayObject> old = first->weak_from_this();
    t.g.rootClip().gotoAndStop("page1");  // another barMc on that frame
    EXPECT_TRUE(old.expired());
    Clip* second = get();
    EXPECT_EQ(looks, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, t.g.lookup<Clip>("barMc"));
    EXPECT_EQ(second->x(), 400);  // the new instance, at its timeline place
    EXPECT_EQ(t.g.lookupFailures(), 0);
}

// Only found elements are kept: a miss looks again, and a counted look-up counts it, at every
// get(); once found the element is kept and nothing more is counted.
TEST(KeptLookup, LooksAgainAndCountsEveryMiss) {
    Level t;
    auto* arrow = t.g.find<Clip>("arrowMc");
    ASSERT_NE(arrow, nullptr);
    int looks = 0;
    KeptLookup<DisplayObject> spot;
    auto get = [&] {
        return spot.get([&] {
            ++looks;
            return t.g.findIn<DisplayObject>(arrow, "hitClip");
        });
    };
    EXPECT_EQ(get(), nullptr);  // frame 1 has no hot spot
    EXPECT_EQ(get(), nullptr);
    EXPECT_EQ(looks, 2);
    EXPECT_EQ(t.g.lookupFailures(), 2);
    arrow->gotoAndStop(2);
    DisplayObject* found = get();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(get(), found);
    EXPECT_EQ(looks, 3);
    EXPECT_EQ(t.g.lookupFailures(), 2);
}
