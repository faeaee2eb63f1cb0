#include "shell/sound/SoundBankTable.h"

#include <initializer_list>

namespace pc {

namespace {

struct ButtonShot {
    const char* name;
    const char* sound;
};

// The effect players: one-shots on the button slot first, then the players that have a
// slot or a repeat count of their own.
std::vector<EffectPlayer> effectPlayers(std::initializer_list<ButtonShot> buttonShots,
                                        std::initializer_list<EffectPlayer> own) {
    std::vector<EffectPlayer> out;
    for (const ButtonShot& b : buttonShots) out.push_back({b.name, b.sound, "btnsoundChannel", 1});
    out.insert(out.end(), own);
    return out;
}

}  // namespace

const SoundBankTable& SoundBankTable::puppy() {
    static const SoundBankTable table{
        {"bgChannel", "btnsoundChannel", "showersoundChannel", "mixersoundChannel",
         "watersoundChannel"},
        {
            {"bgsoundChannel", "bg1", 0.2, {"startpage", "page1", "page2"}},
            {"bg1soundChannel", "bg", 0.5, {"selectpage", "page3", "endpage"}},
        },
        effectPlayers(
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

const SoundBankTable& SoundBankTable::horse() {
    static const SoundBankTable table{
        {"bgChannel", "btnsoundChannel", "showersoundChannel", "dryersoundChannel",
         "timesoundChannel", "runsoundChannel"},
        {
            {"bg1soundChannel", "bg1", 0.4, {"startPage", "selectPage", "finalPage"}},
            {"bg2soundChannel", "bg2", 0.4, {"level1", "level2"}},
            {"bg3soundChannel", "bg3", 0.6, {"level3"}},
        },
        effectPlayers(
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

const SoundBankTable& SoundBankTable::lion() {
    static const SoundBankTable table{
        {"bgChannel", "btnsoundChannel", "dryersoundChannel", "timesoundChannel",
         "ridesoundChannel"},
        {
            {"bg1soundChannel", "bg1", 0.5, {"startPage", "selectPage", "finalPage"}},
            {"bg2soundChannel", "bg2", 0.4, {"level1", "level2"}},
        },
        effectPlayers(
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
