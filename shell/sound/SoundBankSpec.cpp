/*
 * Supplies the fixed sound set-ups of three games, one function for each, as rows of plain strings
 * and numbers. A table gives its channel slots first, then the music rows with volume and screens,
 * the effect rows with sound, slot and repeat count, a list of slots, and last the rows tying a
 * clip's frames to an effect player. The lists refer to one another by name, so renaming a slot or
 * player means changing it in every list of that table.
 */
#include "shell/sound/SoundBankSpec.h"

namespace pc {

namespace {
// The slot the one-shot effects share; its text must equal the `btnsoundChannel` entry in each
// slot list, or those effects would name a slot the table does not have.
const char* kBtn = "btnsoundChannel";
}

// The music players' names end in Channel but are not slots, and their numbers differ from their
// sounds': `bgsoundChannel` plays `bg1` at 0.2, `bg1soundChannel` plays `bg` at 0.5. This is the
// one table with frame rows: on `page1`, `dragMc` at frame 14 or 18 goes with `showersound`, a
// 1000-repeat effect.
const SoundBankSpec& SoundBankSpec::puppy() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const SoundBankSpec spec{
        {"bgChannel", "btnsoundChannel", "showersoundChannel", "mixersoundChannel", "watersoundChannel"},
        {
            {"bgsoundChannel", "bg1", 0.2, {"startpage", "page1", "page2"}},
            {"bg1soundChannel", "bg", 0.5, {"selectpage", "page3", "endpage"}},
        },
        {
            {"rollsound", "btns", kBtn, 1},
            {"rollsound1", "btn", kBtn, 1},
            {"appearsound", "appear", kBtn, 1},
            {"appear1sound", "appear1", kBtn, 1},
            {"starsound", "star", kBtn, 1},
            {"giftsound", "gift", kBtn, 1},
            {"pointsound", "point", kBtn, 1},
            {"dropsound", "drop", kBtn, 1},
            {"towelsound", "towel", kBtn, 1},
            {"spraysound", "spray", kBtn, 1},
            {"horse1sound", "horse1", kBtn, 1},
            {"put2sound", "put2", kBtn, 1},
            {"finalsndsound", "finalsnd", kBtn, 1},
            {"showersound", "shower", "showersoundChannel", 1000},
            {"mixersound", "mixer", "mixersoundChannel", 1000},
            {"timesound", "timesnd", "watersoundChannel", 1},
        },
        {"btnsoundChannel", "mixersoundChannel", "showersoundChannel", "watersoundChannel"},
        {
            {"page1", "dragMc", {14, 18}, "showersound"},
            {"page1", "barMc", {5, 7}, "timesound"},
        },
    };
    return spec;
}

// `rollsound` and `rollsound1` share the sound `btn`. The three effects with 1000 repeats each
// have a slot of their own, and those three slots make up the stop list; `btnsoundChannel` and
// `runsoundChannel` carry one-shots and stay out of it.
const SoundBankSpec& SoundBankSpec::horse() {
    static const SoundBankSpec spec{
        {"bgChannel", "btnsoundChannel", "showersoundChannel", "dryersoundChannel", "timesoundChannel",
         "runsoundChannel"},
        {
            {"bg1soundChannel", "bg1", 0.4, {"startPage", "selectPage", "finalPage"}},
            {"bg2soundChannel", "bg2", 0.4, {"level1", "level2"}},
            {"bg3soundChannel", "bg3", 0.6, {"level3"}},
        },
        {
            {"rollsound", "btn", kBtn, 1},
            {"rollsound1", "btn", kBtn, 1},
            {"clicksound", "btns", kBtn, 1},
            {"horsesound", "horsesud", kBtn, 1},
            {"horsesound2", "horsesud2", kBtn, 1},
            {"wrongsound", "wrong", kBtn, 1},
            {"clappingsound", "clapping", kBtn, 1},
            {"hammersound", "hammer1", kBtn, 1},
            {"numsound", "numCountsud", kBtn, 1},
            {"giftsound", "gift", kBtn, 1},
            {"spraysound", "spray1", kBtn, 1},
            {"panel2sound", "panel2", kBtn, 1},
            {"bubblesound", "bubble", kBtn, 1},
            {"dressupsound", "dreeupsud1", kBtn, 1},
            {"iconsound1", "iconsud1", kBtn, 1},
            {"iconsound", "introsud", kBtn, 1},
            {"horserunsound", "horserun", "runsoundChannel", 1},
            {"timer1sound", "timer1", "timesoundChannel", 1000},
            {"dryersound", "dryer", "dryersoundChannel", 1000},
            {"showersound1", "shower1", "showersoundChannel", 1000},
        },
        {"dryersoundChannel", "showersoundChannel", "timesoundChannel"},
        {},
    };
    return spec;
}

// Player names are local to a table: `timesound` repeats 1000 times on `timesoundChannel` here,
// but plays once on `watersoundChannel` for the puppy.
const SoundBankSpec& SoundBankSpec::lion() {
    static const SoundBankSpec spec{
        {"bgChannel", "btnsoundChannel", "dryersoundChannel", "timesoundChannel", "ridesoundChannel"},
        {
            {"bg1soundChannel", "bg1", 0.5, {"startPage", "selectPage", "finalPage"}},
            {"bg2soundChannel", "bg2", 0.4, {"level1", "level2"}},
        },
        {
            {"rollsound", "btn", kBtn, 1},
            {"rollsound1", "btn", kBtn, 1},
            {"clicksound", "btns", kBtn, 1},
            {"iconsound", "introsud", kBtn, 1},
            {"correctsound", "correct", kBtn, 1},
            {"giftsound", "gift", kBtn, 1},
            {"fallsound", "fall", kBtn, 1},
            {"spraysound", "spray1", kBtn, 1},
            {"toolsound", "magicsud", kBtn, 1},
            {"dressupsound", "dreeupsud1", kBtn, 1},
            {"dressupsound2", "dreeupsud2", kBtn, 1},
            {"atttacksound", "atttack", kBtn, 1},
            {"jumpsound", "jump", kBtn, 1},
            {"dropsound", "drop", kBtn, 1},
            {"clappingsound", "clapping", kBtn, 1},
            {"eatsound", "eat", kBtn, 1},
            {"bubblesound", "bubble", kBtn, 1},
            {"panelsound", "panel", kBtn, 1},
            {"toysud1sound", "toysud1", "dryersoundChannel", 1000},
            {"timesound", "timesnd", "timesoundChannel", 1000},
            {"rider1sound", "rider1", "ridesoundChannel", 100},
        },
        {"dryersoundChannel", "timesoundChannel", "ridesoundChannel"},
        {},
    };
    return spec;
}

}  // namespace pc
