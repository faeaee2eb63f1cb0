/*
 * Describes the game's sounds as one constant table whose parts refer to each other by name. Three
 * effects name a channel from the first list, and the rules at the end name a page, a clip and one
 * of those effects, so a renamed entry must be changed wherever it is repeated.
 */
#include "games/puppy/PuppySoundTable.h"

namespace pc {

const SoundBankTable& puppySoundTable() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // after the call.
    static const SoundBankTable table{
        {"bgChannel", "btnsoundChannel", "showersoundChannel", "mixersoundChannel",
         "watersoundChannel"},
        {
            {"bgsoundChannel", "bg1", 0.2, {"startpage", "page1", "page2"}},
            {"bg1soundChannel", "bg", 0.5, {"selectpage", "page3", "endpage"}},
        },
        SoundBankTable::effectPlayers(
            {
                {"rollsound", "btns"},
                {"rollsound1", "btn"},
                {"appearsound", "appear"},
                {"appear1sound", "appear1"},
                {"starsound", "star"},
                {"giftsound", "gift"},
                {"pointsound", "point"},
                {"dropsound", "drop"},
                {"towelsound", "towel"},
                {"spraysound", "spray"},
                {"horse1sound", "horse1"},
                {"put2sound", "put2"},
                {"finalsndsound", "finalsnd"},
            },
            {
                {"showersound", "shower", "showersoundChannel", 1000},
                {"mixersound", "mixer", "mixersoundChannel", 1000},
                {"timesound", "timesnd", "watersoundChannel", 1},
            }),
        {"btnsoundChannel", "mixersoundChannel", "showersoundChannel", "watersoundChannel"},
        {
            {"page1", "dragMc", {14, 18}, "showersound"},
            {"page1", "barMc", {5, 7}, "timesound"},
        },
    };
    return table;
}

}  // namespace pc
