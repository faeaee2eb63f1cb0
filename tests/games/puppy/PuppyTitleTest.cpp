/*
 * Steps the puppy game's start page through its intro and checks when each control appears. The
 * page's setup resets progress through one hook and reports a press of play through the other.
 * Time moves only by h.frames, so the checks depend on the running total of 20, 37 and 67 frames.
 */
#include <gtest/gtest.h>

#include "games/puppy/PuppySoundTable.h"
#include "games/puppy/PuppyTitle.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;

TEST(PuppyTitle, ThePuppyIntroBringsTheControlsInOneAfterAnother) {
    Harness h;
    FixtureGame g(h, puppySoundTable(), false);
    // Starts at 3 so that the reset to 0 can be seen.
    int levelcount1 = 3, plays = 0;
    TitleHooks hooks;
    hooks.clearProgress = [&] { levelcount1 = 0; };
    hooks.onPlay = [&] { ++plays; };
    g.setup("startpage", [&] { PuppyTitle::setup(g, g.bank, g.hover, hooks); });
    g.goToScreen("startpage");
    EXPECT_EQ(levelcount1, 0);
    auto* play = g.find<DisplayObject>("playbut");
    auto* music = g.find<DisplayObject>("snd_mc");
    auto* effects = g.find<DisplayObject>("snd_mc1");
    auto* dog = g.find<DisplayObject>("charMc1");
    EXPECT_FALSE(play->visible());
    EXPECT_FALSE(music->visible());
    EXPECT_EQ(dog->x(), 1200);
    EXPECT_EQ(music->x(), 35);
    EXPECT_EQ(effects->x(), 100);

    h.frames(20);  // the intro's frame 22
    EXPECT_TRUE(music->visible());
    EXPECT_FALSE(effects->visible());
    EXPECT_FALSE(play->visible());
    h.frames(17);  // frame 39, about 1.6 s in
    EXPECT_TRUE(play->visible());
    EXPECT_EQ(g.find<Clip>("starmc1a")->currentFrame(), 2);
    EXPECT_FALSE(g.find<Clip>("tweenmc1")->isPlaying());
    h.frames(30);
    EXPECT_EQ(dog->x(), 742);
    EXPECT_EQ(play->scaleX(), 1);
    EXPECT_EQ(play->alpha(), 1);
    // The bounds are taken after the scale has settled at 1, so the press lands on the button's
    // final centre.
    Rect b = play->stageBounds();
    h.engine.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
    h.engine.stage().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(g.lookupFailures(), 0);
}
