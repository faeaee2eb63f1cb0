/*
 * Steps fixture games frame by frame through loading and title screens and checks what is shown on
 * the way. Flow wires the path from "preloader" through "Preloader" to "startPage" for the loading
 * tests; the title tests go straight to their screen and count calls through TitleHooks. Expected
 * clip frames depend on the exact number of frames stepped before them, so an added h.frames call
 * shifts the checks after it.
 */
#include <gtest/gtest.h>

#include "shell/flow/Preloader.h"
#include "shell/flow/StudioPreloader.h"
#include "shell/flow/TitleScreens.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;

namespace {

// h is declared before g because g is built from it. The callbacks capture this, so a Flow must
// stay where it was constructed.
struct Flow {
    Harness h;
    FixtureGame g{h, SoundBankTable::lion()};
    std::shared_ptr<StudioPreloader> studio;
    int titles = 0;
    Flow() {
        g.setup("preloader", [this] { Preloader::setup(g, "tesmuir", "Preloader"); });
        g.setup("Preloader", [this] {
            g.rootClip().stop();
            StudioPreloader::attachPlayButton(g, *g.find<Clip>("PreloaderPlayButton"));
        });
        g.setup("startPage", [this] {
            g.rootClip().stop();
            ++titles;
        });
        g.symbolCue("StudioPreloader", 1,
                    [this](Clip& c) { studio = StudioPreloader::attach(g, c); });
    }
    Clip* bar() { return g.find<Clip>("loadingBar"); }
};

}  // namespace

TEST(Preloader, ShowsThePercentAndMovesOnWhenTheAppIsWhole) {
    Flow f;
    f.h.loader.app = {0, 1000};
    f.g.start();
    EXPECT_EQ(f.g.gameName, "tesmuir");
    f.h.frames(3);
    EXPECT_EQ(f.g.screen(), "preloader");
    EXPECT_EQ(f.g.find<Clip>("barra_mc")->currentFrame(), 1);
    // 427 of 1000 is 42.7 per cent, and the bar shows frame 42: the fraction is dropped, not
    // rounded up.
    f.h.loader.app = {427, 1000};
    f.h.frames(1);
    EXPECT_EQ(f.g.find<Clip>("barra_mc")->currentFrame(), 42);
    f.h.loader.app = {1000, 1000};
    f.h.frames(1);
    EXPECT_EQ(f.g.screen(), "Preloader");
    EXPECT_EQ(f.g.context().remaining(ResourceKind::tickListener), 1u);  // only the studio's
}

// The first frame leads from "preloader" to "Preloader". The bar then goes from 1 to 2 by one step
// and plays on by itself: 43 more frames give 45, and the next gives 46, where the girl starts.
TEST(StudioPreloader, ABarWithAllBytesStepsOnceThenPlaysAndThePlayButtonLeads) {
    Flow f;
    f.g.start();
    f.h.frames(1);
    ASSERT_EQ(f.g.screen(), "Preloader");
    EXPECT_EQ(f.bar()->currentFrame(), 1);
    f.h.frames(1);
    EXPECT_EQ(f.bar()->currentFrame(), 2);
    EXPECT_TRUE(f.bar()->isPlaying());
    Clip* girl = f.g.find<Clip>("girl");
    f.h.frames(43);
    EXPECT_EQ(f.bar()->currentFrame(), 45);
    EXPECT_FALSE(girl->isPlaying());
    f.h.frames(1);
    EXPECT_EQ(f.bar()->currentFrame(), 46);
    EXPECT_TRUE(girl->isPlaying());
    // A bar still running would reach 46 + 60 = 106, so 101 shows that it has halted.
    f.h.frames(60);
    EXPECT_EQ(f.bar()->currentFrame(), 101);
    EXPECT_EQ(f.g.find<Clip>("StudioPreloader")->currentFrame(), 2);
    EXPECT_EQ(f.g.screen(), "Preloader");  // waits for the play button
    EXPECT_EQ(f.titles, 0);

    auto* play = f.g.find<DisplayObject>("playButton");
    Rect b = play->stageBounds();
    f.h.engine.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
    f.h.engine.stage().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    f.h.frames(1);
    EXPECT_EQ(f.g.screen(), "startPage");
    EXPECT_EQ(f.titles, 1);
    // Further frames must not lead away from the title once it is reached.
    f.h.frames(5);
    EXPECT_EQ(f.g.screen(), "startPage");
}

TEST(StudioPreloader, AZeroTotalCountsAgainstTheFallbackSize) {
    Flow f;
    // The pair is bytes loaded and total. With the total 0 the fallback size takes its place, and
    // a twentieth of it makes 5 per cent. It is set before start, so the bar sees it from its
    // first tick.
    f.g.setModuleProgress({StudioPreloader::kFallbackSize / 20, 0});  // 5 %
    f.g.start();
    f.h.frames(20);
    EXPECT_EQ(f.bar()->currentFrame(), 5);  // one frame per tick, up to the per cent
    EXPECT_FALSE(f.bar()->isPlaying());
    // The module's load-complete event ends the wait as well.
    f.g.rootClip().dispatchEvent(GameRoot::kLoadComplete);
    EXPECT_TRUE(f.bar()->isPlaying());
    // The tick listener goes with the event itself; no further frame is stepped before this check.
    EXPECT_EQ(f.g.context().remaining(ResourceKind::tickListener), 0u);
}

// The title is entered twice, with finalPage between. Listeners added anew on each entry would
// double up, so each tap or move below must have its effect exactly once.
TEST(TitleScreens, ReplayingTheTitleKeepsOneOfEachModuleLongListener) {
    Harness h;
    FixtureGame g(h, SoundBankTable::lion());
    int progressCleared = 0, plays = 0, moves = 0;
    TitleHooks hooks;
    hooks.clearProgress = [&] { ++progressCleared; };
    hooks.playbutfunc = [&] { ++plays; };
    hooks.mmove_Fun = [&](Event&) { ++moves; };
    g.setup("startPage", [&] { TitleScreens::lion(g, g.bank, g.hover, hooks); });
    g.setup("finalPage", [&] { g.rootClip().stop(); });
    g.goToScreen("startPage");
    g.goToScreen("finalPage");
    g.goToScreen("startPage");  // the replay
    // Once for each entry to the title, none for finalPage.
    EXPECT_EQ(progressCleared, 2);
    h.frames(48);  // the fly-ins are over

    auto tapAt = [&](DisplayObject& e) {
        Rect b = e.stageBounds();
        h.engine.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        h.engine.stage().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    };
    // A doubled listener would take snd_mc to frame 2 and back to 1 within this one tap.
    tapAt(*g.find<DisplayObject>("snd1_mc"));
    EXPECT_EQ(g.find<Clip>("snd_mc")->currentFrame(), 2);  // toggled once, not back and forth
    tapAt(*g.find<DisplayObject>("playbut"));
    EXPECT_EQ(plays, 1);
    // Reset after the taps, so that only the single move below is counted.
    moves = 0;
    h.engine.stage().pointerMove(10, 10);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(g.find<DisplayObject>("lionMc")->x(), 400);
    EXPECT_EQ(g.find<DisplayObject>("title")->y(), 80);
    EXPECT_EQ(g.lookupFailures(), 0);
}

TEST(TitleScreens, ThePuppyIntroBringsTheControlsInOneAfterAnother) {
    Harness h;
    FixtureGame g(h, SoundBankTable::puppy(), false);
    // Starts at 3 so that the hook's reset to 0 can be seen.
    int levelcount1 = 3, plays = 0;
    TitleHooks hooks;
    hooks.clearProgress = [&] { levelcount1 = 0; };
    hooks.playbutfunc = [&] { ++plays; };
    g.setup("startpage", [&] { TitleScreens::puppy(g, g.bank, g.hover, hooks); });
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

    // The checks walk along the intro: by frame 22 the music control is in while the others are
    // hidden, and by frame 39 the play button has followed.
    h.frames(20);  // the intro's frame 22
    EXPECT_TRUE(music->visible());
    EXPECT_FALSE(effects->visible());
    EXPECT_FALSE(play->visible());
    h.frames(17);  // frame 39, about 1.6 s in
    EXPECT_TRUE(play->visible());
    EXPECT_EQ(g.find<Clip>("starmc1a")->currentFrame(), 2);
    EXPECT_FALSE(g.find<Clip>("tweenmc1")->isPlaying());
    // Thirty frames after frame 39 the movements are over. The comparisons are exact, so the
    // tweens must land on their end values and not merely come near them.
    h.frames(30);
    EXPECT_EQ(dog->x(), 742);
    EXPECT_EQ(play->scaleX(), 1);
    EXPECT_EQ(play->alpha(), 1);
    Rect b = play->stageBounds();
    h.engine.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
    h.engine.stage().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(g.lookupFailures(), 0);
}
