/*
 * Runs the title's set-up as one fixed sequence, calling out through the hooks for progress, play
 * and pointer moves. An element that is not found only loses its own flight.
 */
#include "games/lion/LionTitle.h"

#include "shell/GameRoot.h"
#include "shell/controls/Hover.h"
#include "shell/sound/SoundBank.h"

namespace pc {

void LionTitle::setup(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks) {
    game.rootClip().stop();
    if (hooks.clearProgress) hooks.clearProgress();
    if (auto* l = game.find<DisplayObject>("lionMc"))
        game.transition(*l, TransitionParams::fly(TransitionDir::in, 4, 1.5, easing::elasticOut));
    if (auto* t = game.find<DisplayObject>("title"))
        game.transition(*t, TransitionParams::fly(TransitionDir::in, 2, 1, easing::bounceOut));
    TitleScreen::playFromFrame2(game, "maskanim");
    TitleScreen::playFromFrame2(game, "starMc");
    // Has to come before the music and the intro sound are started below, or it would silence them
    // too.
    game.ports().sound.stopAll();
    TitleScreen::armPlayButton(game, hover, "playbut", hooks.onPlay);
    hover.forget();
    bank.build();
    bank.bg1soundChannel();
    bank.iconsound();
    TitleScreen::armToggles(game, bank, hover);
    TitleScreen::watchPointerMoves(game, hooks.onPointerMove);
}

}  // namespace pc
