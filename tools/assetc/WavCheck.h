#pragma once
#include <string>

namespace pc {

// Checks that bytes are a RIFF/WAVE file of 16-bit PCM with a data chunk inside the file.
// Returns "" when fine, else what is wrong.
std::string checkWav(const std::string& bytes);

}  // namespace pc
