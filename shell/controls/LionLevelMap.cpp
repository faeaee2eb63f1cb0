/*
 * Runs a level map with two cards, of which one shows at a time, and two arrows that swap them.
 * setup puts cards and arrows in their opening state, chosen by selectNo1, and replaces the stage
 * listener. From then on downfun10 gets each pointer-down and either leaves for a level or swaps
 * the cards, showing the arrow that leads back.
 */
#include "shell/controls/LionLevelMap.h"

#include "shell/GameRoot.h"
#include "shell/controls/Controls.h"
#include "shell/controls/Hover.h"
#include "shell/sound/SoundBank.h"

namespace pc {

namespace {
TransitionSpec fly(TransitionDir dir, int point) {
    return {TransitionKind::fly, dir, 1, easing::strongOut, point};
}
}  // namespace

LionLevelMap::LionLevelMap(GameRoot& game, SoundBank& bank, Hover& hover) : game_(game), bank_(bank), hover_(hover) {}

void LionLevelMap::setup(int selectNo1) {
    bank_.bg1soundChannel();
    if (Clip* m = game_.find<Clip>("maskanim")) m->gotoAndPlay(2);
    bank_.dressupsound();

    Clip* a1 = game_.find<Clip>("arrowClip1");
    Clip* a2 = game_.find<Clip>("arrowClip2");
    // A set-up run again on the screen shown finds the carousel as the player left it.
    if (a1) {
        Controls::arm(*a1, &hover_);
        a1->setVisible(true);
    }
    if (a2) {
        Controls::arm(*a2, &hover_);
        a2->setVisible(false);
    }

    Clip* i1 = game_.find<Clip>("iconMc1");
    Clip* i2 = game_.find<Clip>("iconMc2");
    if (i1) {
        Controls::arm(*i1, &hover_);
        i1->setVisible(true);
    }
    if (i2) {
        Controls::arm(*i2, &hover_);
        // The second card starts hidden and closed to taps; only selectNo1 == 1 opens it below.
        // With a value other than 0 or 1 it stays closed on frame 2, and the first card keeps the
        // frame it had.
        i2->setTakesTaps(false);
        i2->setVisible(false);
        i2->gotoAndStop(2);
    }
    if (selectNo1 == 0) {
        if (i1) i1->gotoAndStop(1);
        if (i2) i2->gotoAndStop(2);
    } else if (selectNo1 == 1) {
        if (i1) i1->gotoAndStop(3);
        if (i2) {
            i2->gotoAndStop(1);
            i2->setTakesTaps(true);
        }
    }
    if (listener_) listener_->cancel();
    listener_ = game_.listenStage(events::pointerDown, [this](Event& e) { downfun10(e); });
}

void LionLevelMap::downfun10(Event& e) {
    if (!e.target || !e.target->armed()) return;
    const std::string& name = e.target->name();
    if (name == "iconMc1" || name == "iconMc2") {
        bank_.rollsound1();
        if (listener_) listener_->cancel();
        game_.goToScreen(name == "iconMc1" ? "level1" : "level2");
        return;
    }
    if (name != "arrowClip1" && name != "arrowClip2") return;
    bank_.rollsound1();
    bank_.dressupsound();
    Clip* a1 = game_.find<Clip>("arrowClip1");
    Clip* a2 = game_.find<Clip>("arrowClip2");
    Clip* i1 = game_.find<Clip>("iconMc1");
    Clip* i2 = game_.find<Clip>("iconMc2");
    // Arrows and cards change together or not at all; the sounds have already played by now.
    if (!a1 || !a2 || !i1 || !i2) return;
    if (name == "arrowClip1") {
        a1->setVisible(false);
        a2->setVisible(true);
        game_.transition(*i1, fly(TransitionDir::out, 4));
        game_.transition(*i2, fly(TransitionDir::in, 6));
    } else {
        a2->setVisible(false);
        a1->setVisible(true);
        // The mirror of the forward move: each card keeps its own side, 4 for the first and 6 for
        // the second, whether it leaves or comes in.
        game_.transition(*i2, fly(TransitionDir::out, 6));
        game_.transition(*i1, fly(TransitionDir::in, 4));
    }
}

}  // namespace pc
