#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ports/SoundPort.h"
#include "shell/sound/SoundBankTable.h"

namespace pc {

class Clip;
class GameRoot;

// A game's sounds: channel slots, screen music, named effect players and the two toggles
// `snd_mc` (music) and `snd_mc1` (effects), two-frame clips where frame 1 means on.
// Sounds play through the sound port under the module's package name with the slot name;
// every started channel is owned by the module's context.
class SoundBank {
  public:
    SoundBank(GameRoot& game, const SoundBankTable& table);

    // The title's bank set-up: stops all sounds and sets every slot to a silent channel.
    void build();

    // Runs the effect player `player` (silent while effects are off); false for an unknown name.
    bool play(const std::string& player);
    // Runs a screen-music player: stops bgChannel and, with music on, starts its loop with
    // 1000 repeats at its volume; false for an unknown name.
    bool playMusic(const std::string& player);
    // Stops the sound a slot refers to (nothing for a slot that never played).
    void stopSlot(const std::string& slot);
    // The channel a slot refers to, or null before the bank was built.
    std::shared_ptr<SoundChannel> slot(const std::string& slot) const;

    bool musicOn() const;
    bool effectsOn() const;

    // Music toggle handler: acts on a pointer-down whose target is `snd1_mc`.
    void music(Event& e);
    // Effects toggle handler: acts on a pointer-down whose target is `snd1_mc1`.
    void musicFun1(Event& e);
    // Listens on the game's root for pointer-down with music and musicFun1.
    void listenToggles();

    // Players the shell calls by name.
    void rollsound() { play("rollsound"); }
    void rollsound1() { play("rollsound1"); }
    void clicksound() { play("clicksound"); }
    void iconsound() { play("iconsound"); }
    void appearsound() { play("appearsound"); }
    void starsound() { play("starsound"); }
    void dressupsound() { play("dressupsound"); }
    void clappingsound() { play("clappingsound"); }
    void finalsndsound() { play("finalsndsound"); }
    void bgsoundChannel() { playMusic("bgsoundChannel"); }
    void bg1soundChannel() { playMusic("bg1soundChannel"); }
    void bg2soundChannel() { playMusic("bg2soundChannel"); }
    void bg3soundChannel() { playMusic("bg3soundChannel"); }

    const SoundBankTable& table() const { return table_; }

  private:
    void start(const std::string& sound, int repeats, const std::string& slot, double volume);
    const MusicPlayer* musicFor(const std::string& screen) const;
    Clip* toggle(const char* name) const;
    void makeSlots();

    GameRoot& game_;
    const SoundBankTable& table_;
    std::map<std::string, std::shared_ptr<SoundChannel>> slots_;
    bool otherSlots_ = false;  // slots_ holds a slot the table does not name
    std::vector<std::shared_ptr<SoundChannel>> silent_;  // per table slot, made once
    std::vector<HandlePtr> toggleListeners_;
};

}  // namespace pc
