/*
 * Holds the sound bank's data: channel names, the music of each group of screens, and the effect
 * players that game code starts by name. A player's name is separate from its sound, so two names
 * can share one, as rollsound and rollsound1 share btn. Renaming a player means changing the play
 * calls that use it.
 */
#include "games/horse/HorseSoundTable.h"

namespace pc {

const SoundBankTable& horseSoundTable() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The values are matched by position, so the order of the groups matters.
    static const SoundBankTable table{
        {"bgChannel", "btnsoundChannel", "showersoundChannel", "dryersoundChannel",
         "timesoundChannel", "runsoundChannel"},
        {
            {"bg1soundChannel", "bg1", 0.4, {"startPage", "selectPage", "finalPage"}},
            {"bg2soundChannel", "bg2", 0.4, {"level1", "level2"}},
            {"bg3soundChannel", "bg3", 0.6, {"level3"}},
        },
        SoundBankTable::effectPlayers(
            {
                {"rollsound", "btn"},
                {"rollsound1", "btn"},
                {"clicksound", "btns"},
                {"horsesound", "horsesud"},
                {"horsesound2", "horsesud2"},
                {"wrongsound", "wrong"},
                {"clappingsound", "clapping"},
                {"hammersound", "hammer1"},
                {"numsound", "numCountsud"},
                {"giftsound", "gift"},
                {"spraysound", "spray1"},
                {"panel2sound", "panel2"},
                {"bubblesound", "bubble"},
                {"dressupsound", "dreeupsud1"},
                {"iconsound1", "iconsud1"},
                {"iconsound", "introsud"},
            },
            {
                {"horserunsound", "horserun", "runsoundChannel", 1},
                {"timer1sound", "timer1", "timesoundChannel", 1000},
                {"dryersound", "dryer", "dryersoundChannel", 1000},
                {"showersound1", "shower1", "showersoundChannel", 1000},
            }),
        {"dryersoundChannel", "showersoundChannel", "timesoundChannel"},
        {},
    };
    return table;
}

}  // namespace pc
