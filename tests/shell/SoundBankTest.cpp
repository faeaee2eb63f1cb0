/*
 * Plays the sound tables of three games through the sound bank and reads the result as short lines
 * from Harness::sounds(). The Game struct binds a music set-up to the table's screens, builds the
 * bank on startPage and clears the log, so a test that uses it begins with the title music started
 * and no lines pending. The tests then tap the toggles, snd1_mc for music and snd1_mc1 for
 * effects, or play sounds by name. Since sounds() empties the log, a bare call to it drops lines a
 * test does not look at.
 */
#include <gtest/gtest.h>

#include "games/horse/HorseSoundTable.h"
#include "games/lion/LionSoundTable.h"
#include "games/puppy/PuppySoundTable.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::test;
using Lines = std::vector<std::string>;

namespace {

// A game whose screens start the music their game starts there.
struct Game {
    Harness h;
    FixtureGame g;
    explicit Game(const SoundBankTable& table) : g(h, table) {
        auto music = [this](const std::string& player) {
            return [this, player] {
                g.rootClip().stop();
                g.bank.playMusic(player);
            };
        };
        // A screen the table names but the fixture has no label for gets no set-up. The player's
        // name is copied into the set-up, which runs long after this loop.
        for (auto& m : table.music)
            for (auto& s : m.screens)
                if (g.root()->symbol().frameOfLabel(s)) g.setup(s, music(m.name));
        // The bank is built before the music starts, because a build replaces the slots. The
        // set-up keeps a reference to the table, so the table has to outlive the game.
        g.setup("startPage", [this, &table] {
            g.rootClip().stop();
            g.bank.build();
            g.bank.listenToggles();
            if (!table.music.empty()) g.bank.playMusic(table.music[0].name);
        });
        g.goToScreen("startPage");
        h.sounds();
    }
    // The toggle has to be on the current screen, as the element found is used without a check. No
    // pointer move is sent, only down and up.
    void tap(const char* toggle) {
        auto* t = g.find<DisplayObject>(toggle);
        Rect b = t->stageBounds();
        h.engine.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        h.engine.stage().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    }
};

}  // namespace

TEST(SoundBank, MusicToggleRestartsTheLoopOfTheScreenAtItsVolume) {
    // The lines in on are those expected when the music is switched on again on that screen; an
    // empty list means that the toggle stays on frame 2.
    struct Case {
        const SoundBankTable* table;
        const char* screen;
        Lines on;
    };
    const Case cases[] = {
        {&lionSoundTable(), "level1", {"start bg2 bgChannel 1000", "volume bg2 0.4"}},
        {&lionSoundTable(), "finalPage", {"start bg1 bgChannel 1000", "volume bg1 0.5"}},
        {&horseSoundTable(), "level3", {"start bg3 bgChannel 1000", "volume bg3 0.6"}},
        {&puppySoundTable(), "page3", {"start bg bgChannel 1000", "volume bg 0.5"}},
        {&puppySoundTable(), "page1", {"start bg1 bgChannel 1000", "volume bg1 0.2"}},
        {&lionSoundTable(), "level3", {}},  // no lion music there: the toggle stays off
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.screen);
        Game t(*c.table);
        // Music is switched off on the title page, so the set-up of the next screen must stay
        // silent. For the lion's level1 the second tap then starts bg2 with 1000 repeats and sets
        // its volume to 0.4.
        t.tap("snd1_mc");
        EXPECT_EQ(t.g.find<Clip>("snd_mc")->currentFrame(), 2);
        ASSERT_FALSE(t.h.sounds().empty());  // the title loop stopped
        t.g.goToScreen(c.screen);
        EXPECT_EQ(t.h.sounds(), Lines{});  // music off: entering keeps silence
        // The uncounted look-up is used because a screen may have no toggle; the checks inside are
        // then skipped.
        if (Clip* toggle = t.g.lookup<Clip>("snd_mc")) {
            t.tap("snd1_mc");
            EXPECT_EQ(t.h.sounds(), c.on);
            EXPECT_EQ(toggle->currentFrame(), c.on.empty() ? 2 : 1);
        }
    }
}

TEST(SoundBank, EffectsOffSilencesPlayersAndStopsTheListedSlots) {
    Game t(lionSoundTable());
    // Player, sound and slot have different names: toysud1sound plays toysud1 in
    // dryersoundChannel, with 1000 repeats as a loop, while clicksound plays btns once.
    t.g.bank.play("toysud1sound");
    t.g.bank.play("clicksound");
    EXPECT_EQ(t.h.sounds(),
              (Lines{"start toysud1 dryersoundChannel 1000", "start btns btnsoundChannel 1"}));
    t.tap("snd1_mc1");
    // The lion's one-shots play to their end; its loops stop.
    EXPECT_EQ(t.h.sounds(), Lines{"stop toysud1 dryersoundChannel"});
    // A player the table knows returns true even while effects are off. False is kept for unknown
    // names, which also count as a failed look-up, as checked at the end.
    EXPECT_TRUE(t.g.bank.play("rollsound"));
    t.g.bank.play("timesound");
    EXPECT_EQ(t.h.sounds(), Lines{});
    t.tap("snd1_mc1");  // on again: nothing restarts
    EXPECT_EQ(t.h.sounds(), Lines{});
    t.g.bank.play("rollsound");
    EXPECT_EQ(t.h.sounds(), Lines{"start btn btnsoundChannel 1"});
    EXPECT_FALSE(t.g.bank.play("nosuchsound"));
    EXPECT_EQ(t.g.lookupFailures(), 1);
}

TEST(SoundBank, SlotsReferToTheirLastSound) {
    Game t(puppySoundTable());
    t.g.bank.play("towelsound");
    // Takes over the slot from the sound before it, which the toggle can then no longer reach
    // through the slot.
    t.g.bank.play("spraysound");
    t.h.sounds();
    t.tap("snd1_mc1");  // the puppy stops its one-shot slot: only the later sound
    EXPECT_EQ(t.h.sounds(), Lines{"stop spray btnsoundChannel"});
}

TEST(SoundBank, PuppyEffectsOnRestartsPage1Loops) {
    // Which loops come back depends on the frames of dragMc and barMc at the moment of the tap: 14
    // with 5 restarts both, 18 with 1 only the shower, 2 with 7 only timesnd, and 3 with 6 none.
    struct Case {
        int cursorFrame, barFrame;
        Lines restarted;
    };
    const Case cases[] = {
        {14, 5, {"start shower showersoundChannel 1000", "start timesnd watersoundChannel 1"}},
        {18, 1, {"start shower showersoundChannel 1000"}},
        {2, 7, {"start timesnd watersoundChannel 1"}},
        {3, 6, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.cursorFrame);
        Game t(puppySoundTable());
        t.g.goToScreen("page1");
        t.g.find<Clip>("dragMc")->gotoAndStop(c.cursorFrame);
        t.g.find<Clip>("barMc")->gotoAndStop(c.barFrame);
        t.tap("snd1_mc1");
        // Drops what switching the effects off has logged, so only the second tap is compared.
        t.h.sounds();
        t.tap("snd1_mc1");
        EXPECT_EQ(t.h.sounds(), c.restarted);
    }
}

TEST(SoundBank, ScreenMusicRestartsFromTheBeginningOnEveryEntry) {
    Game t(lionSoundTable());
    t.g.goToScreen("selectPage");
    // The title page already plays bg1, and entering a screen with the same music still stops it
    // and starts it again.
    EXPECT_EQ(t.h.sounds(),
              (Lines{"stop bg1 bgChannel", "start bg1 bgChannel 1000", "volume bg1 0.5"}));
    auto ch = t.g.bank.slot("bgChannel");
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->playing());
    t.g.unload();
    EXPECT_FALSE(ch->playing());  // the context owned it
}

// The slots and silent channels are made with the module: a slot is still empty before the
// first build, a silent channel whose volume was changed is not handed out again, and a
// slot the table does not name is gone after the next build.
TEST(SoundBank, BuildsHandOutFreshSlotsEveryTime) {
    // One listed slot, main, and one player, fx, which plays into a slot that is not listed.
    static const SoundBankTable table{{"main"}, {}, {{"fx", "snd", "elsewhere", 1}}, {}, {}};
    Harness h;
    FixtureGame g(h, table);
    EXPECT_EQ(g.bank.slot("main"), nullptr);
    g.bank.build();
    auto quiet = g.bank.slot("main");
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->playing());
    quiet->setVolume(0.3);
    g.bank.play("fx");
    EXPECT_NE(g.bank.slot("elsewhere"), nullptr);
    g.bank.build();
    ASSERT_NE(g.bank.slot("main"), nullptr);
    EXPECT_NE(g.bank.slot("main"), quiet);
    // The 0.3 set on the old channel must not carry over, so the new one reads 1.
    EXPECT_DOUBLE_EQ(g.bank.slot("main")->volume(), 1);
    EXPECT_EQ(g.bank.slot("elsewhere"), nullptr);
}
