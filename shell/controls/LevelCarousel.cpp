/*
 * Sorts presses on a level map into card and arrow taps and animates the change of card.
 * pointerDown works from the card table passed in and hands an arrow press back through turn, so
 * this class does not track which card is showing.
 */
#include "shell/controls/LevelCarousel.h"

#include "shell/GameRoot.h"
#include "shell/controls/Controls.h"
#include "shell/controls/Hover.h"
#include "shell/sound/SoundBank.h"

namespace pc {

LevelCarousel::LevelCarousel(GameRoot& game, SoundBank& bank, Hover& hover)
    : game_(game), bank_(bank), hover_(hover) {}

void LevelCarousel::arm(Clip& c) {
    Controls::arm(c, &hover_);
}

void LevelCarousel::listen(std::function<void(Event&)> onDown) {
    // Without this, a set-up run twice would handle each press twice.
    if (listener_) listener_->cancel();
    // Owned for the screen: leaving the map by any road ends it, not only a card tap.
    listener_ = game_.ownForScreen(game_.listenStage(events::pointerDown, std::move(onDown)));
}

void LevelCarousel::pointerDown(Event& e, std::span<const Level> levels,
                                const std::function<void(bool forward)>& turn) {
    if (!e.target || !e.target->armed()) return;
    const std::string& name = e.target->name();
    for (const Level& l : levels)
        if (name == l.card) {
            bank_.rollsound1();
            // Ended before the screen changes, so a further press cannot choose a card through it.
            if (listener_) listener_->cancel();
            game_.goToScreen(l.screen);
            return;
        }
    if (name != "arrowClip1" && name != "arrowClip2") return;
    const bool forward = name == "arrowClip1";
    bank_.rollsound1();
    bank_.dressupsound();
    turn(forward);
}

void LevelCarousel::slide(Clip& from, Clip& to, bool forward) {
    game_.transition(from, TransitionParams::fly(TransitionDir::out, forward ? 4 : 6));
    game_.transition(to, TransitionParams::fly(TransitionDir::in, forward ? 6 : 4));
}

}  // namespace pc
