#pragma once
#include "engine/tween/Easing.h"

namespace pc {

enum class TransitionKind { zoom, photo, fade, fly };
enum class TransitionDir { in, out };

// What a transition does. startPoint (fly only) numbers a 3 x 3 grid of the playfield:
// 1 top-left, 2 top-centre, 3 top-right, 4 left-centre, 5 centre, 6 right-centre, 7..9 bottom.
// The named constructors default to what the games use most: 1 s with a strong ease-out.
struct TransitionParams {
    TransitionKind kind = TransitionKind::fade;
    TransitionDir dir = TransitionDir::in;
    double seconds = 0.5;
    EaseFn ease = easing::none;
    int startPoint = 4;

    static TransitionParams fly(TransitionDir dir, int startPoint, double seconds = 1,
                                EaseFn ease = easing::strongOut) {
        return {TransitionKind::fly, dir, seconds, ease, startPoint};
    }
    static TransitionParams zoom(TransitionDir dir, double seconds = 1,
                                 EaseFn ease = easing::strongOut) {
        return {TransitionKind::zoom, dir, seconds, ease};
    }
    static TransitionParams photo(TransitionDir dir, double seconds = 1,
                                  EaseFn ease = easing::strongOut) {
        return {TransitionKind::photo, dir, seconds, ease};
    }
    static TransitionParams fade(TransitionDir dir, double seconds = 1,
                                 EaseFn ease = easing::strongOut) {
        return {TransitionKind::fade, dir, seconds, ease};
    }
};

// How a slide runs: its length, its easing and whether the element turns (rotation, 0 =
// facing right) along the straight line it moves on. A plain number converts to a slide of
// that many seconds without easing.
struct SlideParams {
    double seconds = 0.5;
    EaseFn ease = easing::none;
    bool faceAlongPath = false;

    SlideParams(double seconds = 0.5, EaseFn ease = easing::none, bool faceAlongPath = false)
        : seconds(seconds), ease(ease), faceAlongPath(faceAlongPath) {}
};

}  // namespace pc
