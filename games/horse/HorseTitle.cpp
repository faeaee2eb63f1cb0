/*
 * Sets the title screen up in a fixed order, with the sound bank built before its music and first
 * effect are requested.
 */
#include "games/horse/HorseTitle.h"

#include "shell/GameRoot.h"
#include "shell/controls/Hover.h"
#include "shell/sound/SoundBank.h"

namespace pc {

void HorseTitle::setup(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks) {
    game.rootClip().stop();
    game.ports().sound.stopAll();
    TitleScreen::playFromFrame2(game, "maskanim");
    // These two hooks may be empty and are then skipped; onPlay and onPointerMove are handed on
    // without a test.
    if (hooks.clearProgress) hooks.clearProgress();
    if (hooks.followCursor) hooks.followCursor();
    if (auto* t = game.find<DisplayObject>("title"))
        game.transition(*t, TransitionParams::fly(TransitionDir::in, 2, 1, easing::bounceOut));
    TitleScreen::armPlayButton(game, hover, "playBut", hooks.onPlay);
    hover.forget();
    bank.build();
    bank.bg1soundChannel();
    bank.play("horsesound");
    TitleScreen::armToggles(game, bank, hover);
    TitleScreen::watchPointerMoves(game, hooks.onPointerMove);
}

}  // namespace pc
