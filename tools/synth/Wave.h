#pragma once

namespace pc {

// Oscillator shapes a tone can use.
enum class Wave { Sine, Triangle, Square, Saw, Noise, Pink };

}  // namespace pc
