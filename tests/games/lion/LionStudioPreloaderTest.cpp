/*
 * Follows the lion's loading flow from the app preloader through the studio preloader to the
 * title. The tests set the loaded and total bytes, step frames, and watch the bar, the screen and
 * the listeners left over.
 */
#include <gtest/gtest.h>

#include "games/lion/LionSoundTable.h"
#include "games/lion/LionStudioPreloader.h"
#include "shell/flow/Preloader.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;

namespace {

// Registers the three screens and attaches the studio preloader from a cue on its clip's first
// frame. The harness is declared before the game built on it, and titles counts entries to the
// title.
struct Flow {
    Harness h;
    FixtureGame g{h, lionSoundTable()};
    std::shared_ptr<LionStudioPreloader> studio;
    int titles = 0;
    Flow() {
        g.setup("preloader", [this] { Preloader::setup(g, "tesmuir", "Preloader"); });
        g.setup("Preloader", [this] {
            g.rootClip().stop();
            LionStudioPreloader::attachPlayButton(g, *g.find<Clip>("PreloaderPlayButton"));
        });
        g.setup("startPage", [this] {
            g.rootClip().stop();
            ++titles;
        });
        g.symbolCue("StudioPreloader", 1,
                    [this](Clip& c) { studio = LionStudioPreloader::attach(g, c); });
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
    f.h.loader.app = {427, 1000};
    f.h.frames(1);
    // 427 of 1000 bytes is 42.7 per cent, and the fraction is dropped to give frame 42.
    EXPECT_EQ(f.g.find<Clip>("barra_mc")->currentFrame(), 42);
    f.h.loader.app = {1000, 1000};
    f.h.frames(1);
    EXPECT_EQ(f.g.screen(), "Preloader");
    EXPECT_EQ(f.g.context().remaining(ResourceKind::tickListener), 1u);  // only the studio's
}

TEST(LionStudioPreloader, ABarWithAllBytesStepsOnceThenPlaysAndThePlayButtonLeads) {
    Flow f;
    f.g.start();
    f.h.frames(1);
    ASSERT_EQ(f.g.screen(), "Preloader");
    EXPECT_EQ(f.bar()->currentFrame(), 1);
    f.h.frames(1);
    EXPECT_EQ(f.bar()->currentFrame(), 2);
    EXPECT_TRUE(f.bar()->isPlaying());
    Clip* girl = f.g.find<Clip>("girl");
    // The bar now plays by itself, one frame per tick: 2 + 43 = 45, the last frame before the girl
    // starts at 46.
    f.h.frames(43);
    EXPECT_EQ(f.bar()->currentFrame(), 45);
    EXPECT_FALSE(girl->isPlaying());
    f.h.frames(1);
    EXPECT_EQ(f.bar()->currentFrame(), 46);
    EXPECT_TRUE(girl->isPlaying());
    // 60 more ticks would pass 101, so this also shows that the bar stops there.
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
    // A few more frames show that nothing moves the game off the title afterwards.
    f.h.frames(5);
    EXPECT_EQ(f.g.screen(), "startPage");
}

TEST(LionStudioPreloader, AZeroTotalCountsAgainstTheFallbackSize) {
    Flow f;
    // A twentieth of the fallback size with a total of 0 must read as 5 per cent. It is set before
    // start() so that the preloader finds it from its first tick.
    f.g.setModuleProgress({LionStudioPreloader::kFallbackSize / 20, 0});  // 5 %
    f.g.start();
    // Far more ticks than the five steps need, so the bar is seen to hold at 5.
    f.h.frames(20);
    EXPECT_EQ(f.bar()->currentFrame(), 5);  // one frame per tick, up to the per cent
    EXPECT_FALSE(f.bar()->isPlaying());
    // The module's load-complete event ends the wait as well.
    f.g.rootClip().dispatchEvent(GameRoot::kLoadComplete);
    EXPECT_TRUE(f.bar()->isPlaying());
    EXPECT_EQ(f.g.context().remaining(ResourceKind::tickListener), 0u);
}
