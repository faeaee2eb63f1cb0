/*
 * Checks how the puppy game's level page turns a progress count into icon frames and tappable
 * icons, and that a tap on an open icon moves on exactly once. Each test registers a setup
 * callback that stops the root clip and hands the count to the map, so the icons can be checked
 * only after goToScreen has run it. The callbacks capture local variables by reference, which must
 * therefore outlive the screen changes.
 */
#include <gtest/gtest.h>

#include "games/puppy/PuppyLevelMap.h"
#include "games/puppy/PuppySoundTable.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;

TEST(PuppyLevelMap, OpensLevelsByProgress) {
    // In the table an icon shows frame 3 below the count, 2 at it and 1 above it, and only frame 1
    // refuses taps: count 2 gives 3, 2, 1.
    struct Case {
        int levelcount1;
        int frames[3];
        bool taps[3];
    };
    const Case cases[] = {
        {0, {2, 1, 1}, {true, false, false}},  // first visit opens level 1
        {1, {2, 1, 1}, {true, false, false}}, {2, {3, 2, 1}, {true, true, false}},
        {3, {3, 3, 2}, {true, true, true}},   {4, {3, 3, 3}, {true, true, true}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.levelcount1);
        Harness h;
        FixtureGame g(h, puppySoundTable(), false);
        PuppyLevelMap map(g, g.bank);
        int levelcount1 = c.levelcount1;
        g.setup("selectpage", [&] {
            g.rootClip().stop();
            map.setup(levelcount1);
        });
        h.sounds();
        g.goToScreen("selectpage");
        // The map writes through the reference: 0 comes back as 1, while 3 stays 3.
        EXPECT_EQ(levelcount1, std::max(1, c.levelcount1));
        const char* names[3] = {"level1Mc", "level2Mc", "level3Mc"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(g.find<Clip>(names[i])->currentFrame(), c.frames[i]) << names[i];
            EXPECT_EQ(g.find<Clip>(names[i])->takesTaps(), c.taps[i]) << names[i];
        }
        auto s = h.sounds();
        EXPECT_NE(std::find(s.begin(), s.end(), "start star btnsoundChannel 1"), s.end());
    }
}

TEST(PuppyLevelMap, TapOnAnOpenLevelLeavesOnce) {
    Harness h;
    FixtureGame g(h, puppySoundTable(), false);
    PuppyLevelMap map(g, g.bank);
    int levelcount1 = 0;
    int page1 = 0;
    g.setup("selectpage", [&] {
        g.rootClip().stop();
        map.setup(levelcount1);
    });
    g.setup("page1", [&] {
        g.rootClip().stop();
        // Counts entries, since the screen's name reads the same after one move or two.
        ++page1;
    });
    g.goToScreen("selectpage");
    g.goToScreen("selectpage");  // set up twice: still one listener
    h.frames(30);                // the icons' zoom is over
    tap(h, *g.find<Clip>("level1Mc"));
    EXPECT_EQ(g.screen(), "page1");
    EXPECT_EQ(page1, 1);
}
