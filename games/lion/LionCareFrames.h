#pragma once
#include "engine/tween/TransitionParams.h"

// Names and numbers the care level's files share: its screen and the carried things' cursor
// frames.
namespace pc::lioncare {

inline constexpr const char* kScreen = "level1";
inline constexpr double kParkX = 1500;

// Cursor frames of the carried things.
inline constexpr int kToy1 = 45, kFood = 46, kTool1 = 47, kToy3 = 48, kToy4 = 49, kToy5 = 50,
                     kTool2 = 51, kToy6 = 52, kDropper = 53, kTool3 = 54, kCub = 55;

}  // namespace pc::lioncare
