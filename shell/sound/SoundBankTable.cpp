/*
 * Expands name and sound pairs into full effect players that play once on the shared button slot.
 */
#include "shell/sound/SoundBankTable.h"

namespace pc {

std::vector<EffectPlayer> SoundBankTable::effectPlayers(
    std::initializer_list<ButtonShot> buttonShots, std::initializer_list<EffectPlayer> own) {
    std::vector<EffectPlayer> out;
    for (const ButtonShot& b : buttonShots) out.push_back({b.name, b.sound, "btnsoundChannel", 1});
    // Appended last, so a name in both lists resolves to its button shot.
    out.insert(out.end(), own);
    return out;
}

}  // namespace pc
