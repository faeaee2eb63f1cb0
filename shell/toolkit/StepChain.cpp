/*
 * Both guarded forms of after meet in one overload that compares screen labels once the delay is
 * over; unguarded hands its callback straight to the game.
 */
#include "shell/toolkit/StepChain.h"

#include "shell/GameRoot.h"

namespace pc {

StepChain::StepChain(GameRoot& game) : game_(game), screen_(game.screen()) {}
StepChain::StepChain(GameRoot& game, std::string screen)
    : game_(game), screen_(std::move(screen)) {}

HandlePtr StepChain::after(double ms, std::function<void()> fn) {
    return after(ms, screen_, std::move(fn));
}

HandlePtr StepChain::after(double ms, const std::string& screenLabel, std::function<void()> fn) {
    // The step captures the game, not the chain, so the StepChain may be gone when it runs.
    GameRoot* game = &game_;
    return game_.ownForScreen(game_.delay(ms, [game, screenLabel, fn = std::move(fn)] {
        if (game->screen() == screenLabel) fn();
    }));
}

HandlePtr StepChain::unguarded(double ms, std::function<void()> fn) {
    return game_.delay(ms, std::move(fn));
}

}  // namespace pc
