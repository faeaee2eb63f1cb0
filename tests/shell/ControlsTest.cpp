/*
 * Moves the pointer onto title-screen controls and off again, checking how far each grows and that
 * its designed scale comes back.
 */
#include <gtest/gtest.h>

#include "games/lion/LionSoundTable.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;

TEST(Hover, GrowsAndRestoresScalesExactly) {
    struct Case {
        const char* element;
        bool togglesGrowMore;
        double designed, grown;
    };
    // The growth is added, not multiplied: title goes from 0.72 to 0.77, where 5 per cent would
    // give 0.756. The flag matters to the sound toggle, which grows by 0.1 with it and 0.05
    // without.
    const Case cases[] = {
        {"playbut", true, 1, 1.05}, {"title", true, 0.72, 0.77}, {"snd_mc", true, 1, 1.1},
        {"snd_mc1", true, 1, 1.1},  {"snd_mc", false, 1, 1.05},  {"title", false, 0.72, 0.77},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.element);
        Harness h;
        FixtureGame g(h, lionSoundTable(), c.togglesGrowMore);
        g.setup("startPage", [&] { g.rootClip().stop(); });
        g.goToScreen("startPage");
        auto* e = g.find<DisplayObject>(c.element);
        g.hover.attach(*e);
        g.hover.attach(*e);  // twice: still one roll-over listener
        Point p = centre(*e);
        h.engine.stage().pointerMove(p.x, p.y);
        EXPECT_DOUBLE_EQ(e->scaleX(), c.grown);
        EXPECT_DOUBLE_EQ(e->scaleY(), c.grown);
        h.engine.stage().pointerMove(790, 470);
        // Compared exactly, unlike the grown scale: taking 0.05 off again could leave a rounding
        // error.
        EXPECT_EQ(e->scaleX(), c.designed);
        EXPECT_EQ(e->scaleY(), c.designed);
        // After the pointer has left, overMc is null only with the flag set; without it the last
        // element is still remembered.
        EXPECT_EQ(g.hover.overMc() == nullptr, c.togglesGrowMore);
    }
}
