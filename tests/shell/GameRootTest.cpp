/*
 * Checks a game root through a fixture game: screens run the set-up bound to their name, fields
 * are set and listed by name, and failed look-ups are counted. Each test makes a Harness, puts a
 * FixtureGame on it, binds set-ups or fields, and only then starts the game or changes its screen.
 * The last test shows that listeners and delays belong to the game's context, which unload
 * empties.
 */
#include <gtest/gtest.h>

#include "games/lion/LionSoundTable.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;

TEST(GameRoot, StartRunsThePreloaderSetUpOnceAndScreensRunTheirs) {
    Harness h;
    FixtureGame g(h, lionSoundTable());
    int pre = 0, title = 0;
    g.setup("preloader", [&] { ++pre; });
    g.setup("startPage", [&] {
        ++title;
        g.rootClip().stop();
    });
    EXPECT_EQ(pre, 0);  // binding does not run it
    g.start();
    // A second start must leave the preloader set-up alone, so pre stays at 1.
    g.start();
    EXPECT_EQ(pre, 1);

    EXPECT_TRUE(g.goToScreen("startPage"));
    EXPECT_EQ(g.screen(), "startPage");
    EXPECT_EQ(title, 1);
    EXPECT_TRUE(g.goToScreen("startPage"));  // again on the same screen: the set-up runs again
    EXPECT_EQ(title, 2);
    EXPECT_FALSE(g.goToScreen("nowhere"));
    EXPECT_EQ(g.screen(), "startPage");
    EXPECT_EQ(pre, 1);
}

TEST(GameRoot, FieldsByNameAndCountedLookups) {
    Harness h;
    FixtureGame g(h, lionSoundTable());
    int selectNo1 = 0;
    double speed = 0.5;
    g.field("selectNo1", selectNo1);
    g.field("speed", speed);
    EXPECT_TRUE(g.setField("selectNo1", 1));
    EXPECT_TRUE(g.setField("speed", 2.25));
    EXPECT_FALSE(g.setField("nope", 1));
    EXPECT_EQ(selectNo1, 1);
    // The counter is listed with the fields but cannot be set, which is why two bound fields give
    // a list of 3.
    EXPECT_FALSE(g.setField("lookupFailures", 0));
    auto f = g.fields();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], (std::pair<std::string, double>{"selectNo1", 1}));
    EXPECT_EQ(f[1], (std::pair<std::string, double>{"speed", 2.25}));

    EXPECT_NE(g.find<Clip>("barra_mc"), nullptr);
    EXPECT_EQ(g.lookupFailures(), 0);
    EXPECT_EQ(g.find<Clip>("iconMc1"), nullptr);    // not on this screen
    EXPECT_EQ(g.lookup<Clip>("iconMc1"), nullptr);  // optional lookups are not counted
    EXPECT_EQ(g.lookupFailures(), 1);
    EXPECT_EQ(g.fields().back(), (std::pair<std::string, double>{"lookupFailures", 1}));
}

TEST(GameRoot, ListenersOnScreenEndAtTheNextSetUpAndUnloadEndsEverything) {
    Harness h;
    FixtureGame g(h, lionSoundTable());
    int taps = 0;
    g.setup("startPage", [&] {
        g.rootClip().stop();
        // The set-up runs twice below and adds this listener each time. The first has to end when
        // the second set-up begins, or one tap would count 2.
        g.listenOnScreen(*g.find<DisplayObject>("playbut"), events::tap, [&](Event&) { ++taps; });
        g.listenStage(events::pointerMove, [](Event&) {});
        g.delay(5000, [] {});
    });
    g.goToScreen("startPage");
    g.goToScreen("startPage");  // the same button: one listener, not two
    h.engine.stage().pointerDown(600, 400);
    h.engine.stage().pointerUp(600, 400);
    EXPECT_EQ(taps, 1);

    // Hidden here so that the last check can tell whether unload shows the pointer again.
    h.system.setPointerVisible(false);
    EXPECT_GT(g.context().remainingTotal(), 0u);
    g.unload();
    EXPECT_EQ(g.context().remainingTotal(), 0u);
    EXPECT_TRUE(h.system.pointerVisible());
}
