#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"

namespace pc {

class GameRoot;

// Stages an activity with one-shot delayed steps owned by the module. A guarded step first
// tests the game's current screen label and does nothing once the game has left the screen;
// it also ends when the next screen set-up starts, so a step of an earlier visit never runs
// in a later one.
class StepChain {
  public:
    // `screen` is the label the chain belongs to (default: the screen shown now).
    explicit StepChain(GameRoot& game);
    StepChain(GameRoot& game, std::string screen);

    const std::string& screen() const { return screen_; }

    // Runs fn after ms if the game is still on this chain's screen.
    HandlePtr after(double ms, std::function<void()> fn);
    // Runs fn after ms if the game is then on `screenLabel`.
    HandlePtr after(double ms, const std::string& screenLabel, std::function<void()> fn);
    // Runs fn after ms whatever the screen (the few steps that lack the test); it outlives
    // screen changes.
    HandlePtr unguarded(double ms, std::function<void()> fn);

  private:
    GameRoot& game_;
    std::string screen_;
};

}  // namespace pc
