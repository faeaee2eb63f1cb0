#pragma once
#include <initializer_list>
#include <string>
#include <vector>

namespace pc {

// An effect player: its library sound, the slot it starts on and how many times it plays.
struct EffectPlayer {
    std::string name;
    std::string sound;
    std::string slot;
    int repeats = 1;
};

// A screen-music player: its loop, volume and the screens whose set-ups start it.
struct MusicPlayer {
    std::string name;
    std::string sound;
    double volume = 1;
    std::vector<std::string> screens;
};

// A sound restarted when effects are turned on again: on `screen`, when `clip` shows one
// of `frames`, run the effect player `player`.
struct EffectRestart {
    std::string screen;
    std::string clip;
    std::vector<int> frames;
    std::string player;
};

// One game's sound bank: slots, music, effect players, what the effects toggle stops and
// what it restarts; and how much the toggles grow under the pointer beyond other buttons.
struct SoundBankTable {
    std::vector<std::string> slots;
    std::vector<MusicPlayer> music;
    std::vector<EffectPlayer> effects;
    std::vector<std::string> effectsOffStops;
    std::vector<EffectRestart> effectsOnRestarts;

    // A one-shot on the shared button slot: a player's name and its sound.
    struct ButtonShot {
        const char* name;
        const char* sound;
    };
    // The effect players of a table: the button-slot one-shots first, then the players that
    // have a slot or a repeat count of their own.
    static std::vector<EffectPlayer> effectPlayers(std::initializer_list<ButtonShot> buttonShots,
                                                   std::initializer_list<EffectPlayer> own);
};

}  // namespace pc
