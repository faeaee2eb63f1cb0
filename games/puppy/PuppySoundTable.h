#pragma once
#include "shell/sound/SoundBankTable.h"

namespace pc {

// The puppy game's sound bank: its slots, screen music, effect players and toggle rules.
const SoundBankTable& puppySoundTable();

}  // namespace pc
