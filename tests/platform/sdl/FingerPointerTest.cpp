// Synthetic SDL finger events through the window's finger filter: the first finger down is
// the pointer until it lifts; a second finger or a palm meanwhile reaches nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/FingerPointer.h"

using namespace pc;

namespace {

SDL_TouchFingerEvent finger(Uint32 type, SDL_FingerID id) {
    SDL_TouchFingerEvent e{};
    e.type = type;
    e.touchId = 7;
    e.fingerId = id;
    return e;
}

}  // namespace

TEST(FingerPointer, TheFirstFingerDrivesThePointerUntilItLifts) {
    struct Step {
        Uint32 type;
        SDL_FingerID id;
        bool reaches;
        const char* what;
    };
    const Step steps[] = {
        {SDL_FINGERDOWN, 1, true, "the child's finger takes a tool"},
        {SDL_FINGERDOWN, 2, false, "a palm lands"},
        {SDL_FINGERMOTION, 2, false, "the palm moves: the tool does not jump to it"},
        {SDL_FINGERMOTION, 1, true, "the tool follows the first finger"},
        {SDL_FINGERUP, 2, false, "the palm lifts: the tool stays in hand"},
        {SDL_FINGERMOTION, 1, true, "still the first finger"},
        {SDL_FINGERUP, 1, true, "the first finger drops it"},
        {SDL_FINGERMOTION, 2, false, "a finger left over from before is not the pointer"},
        {SDL_FINGERDOWN, 3, true, "the next finger down is the pointer"},
        {SDL_FINGERUP, 3, true, "and its lift ends it"},
    };
    FingerPointer pointer;
    for (const Step& s : steps)
        EXPECT_EQ(pointer.accept(finger(s.type, s.id)), s.reaches) << s.what;
    EXPECT_FALSE(pointer.active());

    // The same finger id on another touch device is another finger.
    pointer.accept(finger(SDL_FINGERDOWN, 1));
    SDL_TouchFingerEvent other = finger(SDL_FINGERUP, 1);
    other.touchId = 8;
    EXPECT_FALSE(pointer.accept(other));
    EXPECT_TRUE(pointer.active());
}
