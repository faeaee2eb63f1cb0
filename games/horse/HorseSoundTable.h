#pragma once
#include "shell/sound/SoundBankTable.h"

namespace pc {

// The horse game's sound bank: its slots, screen music, effect players and toggle rules.
const SoundBankTable& horseSoundTable();

}  // namespace pc
