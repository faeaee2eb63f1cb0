/*
 * Builds one constant table that ties channel names, screens and effect players to sounds, and
 * hands the same object to each caller.
 */
#include "games/lion/LionSoundTable.h"

namespace pc {

const SoundBankTable& lionSoundTable() {
    // A function-local static is built on the first call only, so the returned reference stays
    // valid between calls. Names are plain strings repeated across the lists: dryersoundChannel
    // stands in the slot list, in the toysud1sound row and in the list near the end, so a rename
    // has to touch all three. Two players may share a sound, as rollsound and rollsound1 do with
    // btn.
    static const SoundBankTable table{
        {"bgChannel", "btnsoundChannel", "dryersoundChannel", "timesoundChannel",
         "ridesoundChannel"},
        {
            {"bg1soundChannel", "bg1", 0.5, {"startPage", "selectPage", "finalPage"}},
            {"bg2soundChannel", "bg2", 0.4, {"level1", "level2"}},
        },
        SoundBankTable::effectPlayers(
            {
                {"rollsound", "btn"},
                {"rollsound1", "btn"},
                {"clicksound", "btns"},
                {"iconsound", "introsud"},
                {"correctsound", "correct"},
                {"giftsound", "gift"},
                {"fallsound", "fall"},
                {"spraysound", "spray1"},
                {"toolsound", "magicsud"},
                {"dressupsound", "dreeupsud1"},
                {"dressupsound2", "dreeupsud2"},
                {"atttacksound", "atttack"},
                {"jumpsound", "jump"},
                {"dropsound", "drop"},
                {"clappingsound", "clapping"},
                {"eatsound", "eat"},
                {"bubblesound", "bubble"},
                {"panelsound", "panel"},
            },
            {
                {"toysud1sound", "toysud1", "dryersoundChannel", 1000},
                {"timesound", "timesnd", "timesoundChannel", 1000},
                {"rider1sound", "rider1", "ridesoundChannel", 100},
            }),
        {"dryersoundChannel", "timesoundChannel", "ridesoundChannel"},
        {},
    };
    return table;
}

}  // namespace pc
