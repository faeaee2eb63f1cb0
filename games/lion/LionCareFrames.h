#pragma once
#include "engine/tween/TransitionParams.h"

// Names and numbers the care level's files share: its screen, the carried things' cursor
// frames and the two transitions its bubbles, panel and cub use.
namespace pc::lioncare {

inline constexpr const char* kScreen = "level1";
inline constexpr double kParkX = 1500;

// Cursor frames of the carried things.
inline constexpr int kToy1 = 45, kFood = 46, kTool1 = 47, kToy3 = 48, kToy4 = 49, kToy5 = 50,
                     kTool2 = 51, kToy6 = 52, kDropper = 53, kTool3 = 54, kCub = 55;

// The zoom of the wish bubbles and the toys' reveal.
inline TransitionParams zoom(TransitionDir dir) {
    return {TransitionKind::zoom, dir, 1, easing::strongOut, 4};
}
// A fly from start point `point` of the 3x3 grid.
inline TransitionParams fly(TransitionDir dir, int point) {
    return {TransitionKind::fly, dir, 1, easing::strongOut, point};
}

}  // namespace pc::lioncare
