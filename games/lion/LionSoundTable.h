#pragma once
#include "shell/sound/SoundBankTable.h"

namespace pc {

// The lion game's sound bank: its slots, screen music, effect players and toggle rules.
const SoundBankTable& lionSoundTable();

}  // namespace pc
