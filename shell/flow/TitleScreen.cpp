/*
 * Provides separate steps for setting up a title screen: arming the toggles and the play button,
 * watching the pointer, starting an entry animation and returning for a replay. The steps share no
 * state and look elements up by name, skipping those that are not found.
 */
#include "shell/flow/TitleScreen.h"

#include "shell/GameRoot.h"
#include "shell/controls/Controls.h"
#include "shell/controls/Hover.h"
#include "shell/sound/SoundBank.h"

namespace pc {

void TitleScreen::armToggles(GameRoot& game, SoundBank& bank, Hover& hover) {
    for (const char* name : {"snd_mc", "snd_mc1"})
        if (auto* t = game.find<DisplayObject>(name)) {
            t->setArmed(true);
            hover.attach(*t);
        }
    bank.listenToggles();
}

void TitleScreen::armPlayButton(GameRoot& game, Hover& hover, const std::string& name,
                                std::function<void()> onPlay) {
    auto* b = game.find<DisplayObject>(name);
    if (!b) return;
    Controls::arm(*b, &hover);
    // An empty onPlay still leaves the button armed with its hover; the tap then does nothing.
    game.listenOnScreen(*b, events::tap, [onPlay = std::move(onPlay)](Event&) {
        if (onPlay) onPlay();
    });
}

void TitleScreen::watchPointerMoves(GameRoot& game, const std::function<void(Event&)>& onMove) {
    if (!onMove) return;
    // The lambda holds its own copy of onMove, since the reference ends with this call.
    game.keepOnce("pointerMoveWatch",
                  [&game, onMove] { return game.listenStage(events::pointerMove, onMove); });
}

void TitleScreen::playFromFrame2(GameRoot& game, const std::string& name) {
    if (Clip* c = game.find<Clip>(name)) c->gotoAndPlay(2);
}

void TitleScreen::replay(GameRoot& game, SoundBank& bank, const std::string& player,
                         const std::string& title) {
    bank.play(player);
    game.goToScreen(title);
}

}  // namespace pc
