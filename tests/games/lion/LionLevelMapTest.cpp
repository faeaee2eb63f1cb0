/*
 * Drives the lion's two-card level map by taps on its arrows, once with the first level not yet
 * done and once with it done. It checks which card can be tapped, and that cards flown out and
 * back end exactly in place.
 */
#include <gtest/gtest.h>

#include "games/lion/LionLevelMap.h"
#include "games/lion/LionSoundTable.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;

TEST(LionLevelMap, OpensTheDressUpAfterTheCareLevelAndFliesCardsBackExactly) {
    for (int selectNo1 : {0, 1}) {
        SCOPED_TRACE(selectNo1);
        Harness h;
        FixtureGame g(h, lionSoundTable());
        LionLevelMap map(g, g.bank, g.hover);
        g.setup("selectPage", [&] {
            g.rootClip().stop();
            map.setup(selectNo1);
        });
        g.goToScreen("selectPage");
        auto* i1 = g.find<Clip>("iconMc1");
        auto* i2 = g.find<Clip>("iconMc2");
        // With selectNo1 at 0 the cards show frames 1 and 2 and the second takes no taps; at 1
        // they show 3 and 1 and it does.
        EXPECT_EQ(i1->currentFrame(), selectNo1 ? 3 : 1);
        EXPECT_EQ(i2->currentFrame(), selectNo1 ? 1 : 2);
        EXPECT_EQ(i2->takesTaps(), selectNo1 == 1);
        EXPECT_FALSE(g.find<Clip>("arrowClip2")->visible());

        tap(h, *g.find<Clip>("arrowClip1"));
        // Lets the flight finish before visibility is checked and the next arrow is tapped.
        h.frames(30);
        EXPECT_FALSE(i1->visible());
        EXPECT_TRUE(i2->visible());
        tap(h, *g.find<Clip>("arrowClip2"));
        h.frames(30);
        EXPECT_TRUE(i1->visible());
        EXPECT_FALSE(i2->visible());
        EXPECT_EQ(i1->x(), 400);
        EXPECT_EQ(i1->y(), 240);
        EXPECT_EQ(i2->x(), 400);  // flown out, hidden and put back in its place

        // The set-up run again with the second card in view shows the first one again.
        tap(h, *g.find<Clip>("arrowClip1"));
        h.frames(30);
        g.goToScreen("selectPage");
        EXPECT_TRUE(i1->visible());
        EXPECT_FALSE(i2->visible());
        EXPECT_TRUE(g.find<Clip>("arrowClip1")->visible());
        EXPECT_FALSE(g.find<Clip>("arrowClip2")->visible());
        EXPECT_EQ(g.lookupFailures(), 0);
    }
}
