#include <gtest/gtest.h>

#include "games/horse/HorseLevelMap.h"
#include "games/horse/HorseSoundTable.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;

TEST(HorseLevelMap, CarouselEnds) {
    Harness h;
    FixtureGame g(h, horseSoundTable());
    HorseLevelMap map(g, g.bank, g.hover);
    g.setup("selectPage", [&] {
        g.rootClip().stop();
        map.setup(1, 0);
    });
    g.goToScreen("selectPage");
    auto* a1 = g.find<Clip>("arrowClip1");
    auto* a2 = g.find<Clip>("arrowClip2");
    auto* i1 = g.find<Clip>("iconMc1");
    auto* i2 = g.find<Clip>("iconMc2");
    auto* i3 = g.find<Clip>("iconMc3");
    EXPECT_EQ(i1->currentFrame(), 3);
    EXPECT_EQ(i2->currentFrame(), 1);
    EXPECT_TRUE(i2->takesTaps());
    EXPECT_FALSE(a2->takesTaps());  // a tap on it right after entry reaches nothing

    tap(h, *a1);
    h.frames(30);
    tap(h, *a1);
    h.frames(30);
    EXPECT_EQ(a1->currentFrame(), 3);
    EXPECT_EQ(a2->currentFrame(), 1);
    EXPECT_TRUE(i3->visible());
    EXPECT_FALSE(i1->visible());
    EXPECT_FALSE(i2->visible());
    EXPECT_EQ(i3->currentFrame(), 2);  // in view, still locked
    EXPECT_FALSE(i3->takesTaps());
    h.sounds();
    tap(h, *a1);  // at the end only the sounds play
    EXPECT_EQ(a1->currentFrame(), 3);
    EXPECT_EQ(h.sounds().size(), 2u);
    EXPECT_TRUE(i3->visible());
    EXPECT_EQ(g.screen(), "selectPage");
}

// Leaving the map by any road (here straight to a level, as the runner's `goto` does) ends its
// screen-wide listener: a level's own arrows of the same names must not turn the carousel.
TEST(HorseLevelMap, ItsListenerEndsWhenTheMapIsLeftAnyWay) {
    Harness h;
    FixtureGame g(h, horseSoundTable());
    HorseLevelMap map(g, g.bank, g.hover);
    g.setup("selectPage", [&] {
        g.rootClip().stop();
        map.setup(0, 0);
    });
    g.setup("level1", [&] { g.rootClip().stop(); });
    g.goToScreen("selectPage");
    EXPECT_EQ(g.context().remaining(ResourceKind::stageListener), 1u);
    g.goToScreen("level1");
    EXPECT_EQ(g.context().remaining(ResourceKind::stageListener), 0u);
    g.goToScreen("selectPage");  // back again: one listener, not two
    EXPECT_EQ(g.context().remaining(ResourceKind::stageListener), 1u);
}
