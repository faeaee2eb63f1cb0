/*
 * Enters the title, leaves it and enters it again, then checks that one tap or pointer move is
 * still answered once. A listener left from the first visit would show up as a doubled count or a
 * sound button toggled back.
 */
#include <gtest/gtest.h>

#include "games/lion/LionSoundTable.h"
#include "games/lion/LionTitle.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;

TEST(LionTitle, ReplayingTheTitleKeepsOneOfEachModuleLongListener) {
    Harness h;
    FixtureGame g(h, lionSoundTable());
    int progressCleared = 0, plays = 0, moves = 0;
    TitleHooks hooks;
    hooks.clearProgress = [&] { ++progressCleared; };
    hooks.onPlay = [&] { ++plays; };
    hooks.onPointerMove = [&](Event&) { ++moves; };
    g.setup("startPage", [&] { LionTitle::setup(g, g.bank, g.hover, hooks); });
    g.setup("finalPage", [&] { g.rootClip().stop(); });
    g.goToScreen("startPage");
    g.goToScreen("finalPage");
    g.goToScreen("startPage");  // the replay
    EXPECT_EQ(progressCleared, 2);
    h.frames(48);  // the fly-ins are over

    // Presses and releases at the element's centre through the stage, as a real pointer would.
    auto tapAt = [&](DisplayObject& e) {
        Rect b = e.stageBounds();
        h.engine.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        h.engine.stage().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    };
    tapAt(*g.find<DisplayObject>("snd1_mc"));
    EXPECT_EQ(g.find<Clip>("snd_mc")->currentFrame(), 2);  // toggled once, not back and forth
    tapAt(*g.find<DisplayObject>("playbut"));
    EXPECT_EQ(plays, 1);
    // Cleared after the taps so that only the single move below is counted.
    moves = 0;
    h.engine.stage().pointerMove(10, 10);
    EXPECT_EQ(moves, 1);
    // The fly-ins must end exactly on the resting positions.
    EXPECT_EQ(g.find<DisplayObject>("lionMc")->x(), 400);
    EXPECT_EQ(g.find<DisplayObject>("title")->y(), 80);
    EXPECT_EQ(g.lookupFailures(), 0);
}
