#include <gtest/gtest.h>

#include "shell/controls/HorseLevelMap.h"
#include "shell/controls/LionLevelMap.h"
#include "shell/controls/PuppyLevelMap.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;

namespace {

Point centre(DisplayObject& e) {
    Rect b = e.stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
}

void tap(Harness& h, DisplayObject& e) {
    Point p = centre(e);
    h.engine.stage().pointerMove(p.x, p.y);
    h.engine.stage().pointerDown(p.x, p.y);
    h.engine.stage().pointerUp(p.x, p.y);
}

}  // namespace

TEST(Hover, GrowsAndRestoresScalesExactly) {
    struct Case {
        const char* element;
        bool togglesGrowMore;
        double designed, grown;
    };
    const Case cases[] = {
        {"playbut", true, 1, 1.05}, {"title", true, 0.72, 0.77}, {"snd_mc", true, 1, 1.1},
        {"snd_mc1", true, 1, 1.1},  {"snd_mc", false, 1, 1.05},  {"title", false, 0.72, 0.77},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.element);
        Harness h;
        FixtureGame g(h, SoundBankTable::lion(), c.togglesGrowMore);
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
        EXPECT_EQ(e->scaleX(), c.designed);
        EXPECT_EQ(e->scaleY(), c.designed);
        EXPECT_EQ(g.hover.overMc() == nullptr, c.togglesGrowMore);
    }
}

TEST(LevelMap, PuppyOpensLevelsByProgress) {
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
        FixtureGame g(h, SoundBankTable::puppy(), false);
        PuppyLevelMap map(g, g.bank);
        int levelcount1 = c.levelcount1;
        g.setup("selectpage", [&] {
            g.rootClip().stop();
            map.setup(levelcount1);
        });
        h.sounds();
        g.goToScreen("selectpage");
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

TEST(LevelMap, PuppyTapOnAnOpenLevelLeavesOnce) {
    Harness h;
    FixtureGame g(h, SoundBankTable::puppy(), false);
    PuppyLevelMap map(g, g.bank);
    int levelcount1 = 0;
    int page1 = 0;
    g.setup("selectpage", [&] {
        g.rootClip().stop();
        map.setup(levelcount1);
    });
    g.setup("page1", [&] {
        g.rootClip().stop();
        ++page1;
    });
    g.goToScreen("selectpage");
    g.goToScreen("selectpage");  // set up twice: still one listener
    h.frames(30);                // the icons' zoom is over
    tap(h, *g.find<Clip>("level1Mc"));
    EXPECT_EQ(g.screen(), "page1");
    EXPECT_EQ(page1, 1);
}

TEST(LevelMap, HorseCarouselEnds) {
    Harness h;
    FixtureGame g(h, SoundBankTable::horse());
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

TEST(LevelMap, LionOpensTheDressUpAfterTheCareLevelAndFliesCardsBackExactly) {
    for (int selectNo1 : {0, 1}) {
        SCOPED_TRACE(selectNo1);
        Harness h;
        FixtureGame g(h, SoundBankTable::lion());
        LionLevelMap map(g, g.bank, g.hover);
        g.setup("selectPage", [&] {
            g.rootClip().stop();
            map.setup(selectNo1);
        });
        g.goToScreen("selectPage");
        auto* i1 = g.find<Clip>("iconMc1");
        auto* i2 = g.find<Clip>("iconMc2");
        EXPECT_EQ(i1->currentFrame(), selectNo1 ? 3 : 1);
        EXPECT_EQ(i2->currentFrame(), selectNo1 ? 1 : 2);
        EXPECT_EQ(i2->takesTaps(), selectNo1 == 1);
        EXPECT_FALSE(g.find<Clip>("arrowClip2")->visible());

        tap(h, *g.find<Clip>("arrowClip1"));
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
