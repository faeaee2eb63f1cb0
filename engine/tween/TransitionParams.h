#pragma once
#include "engine/tween/Easing.h"

namespace pc {

enum class TransitionKind { zoom, photo, fade, fly };
enum class TransitionDir { in, out };

// What a transition does. startPoint (fly only) numbers a 3 x 3 grid of the playfield:
// 1 top-left, 2 top-centre, 3 top-right, 4 left-centre, 5 centre, 6 right-centre, 7..9 bottom.
struct TransitionParams {
    TransitionKind kind = TransitionKind::fade;
    TransitionDir dir = TransitionDir::in;
    double seconds = 0.5;
    EaseFn ease = easing::none;
    int startPoint = 4;
};

}  // namespace pc
