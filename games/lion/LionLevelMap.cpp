/*
 * Puts two level cards and their arrows into a starting state and lets the player turn between
 * them. setup reads the progress number, picks the frame of each card and then hands downfun10 to
 * the carousel as its listener. From there downfun10 passes events to the carousel with the card
 * table, and turn answers its request to move. Clips are looked up by name on each call, and one
 * that is not found is skipped.
 */
#include "games/lion/LionLevelMap.h"

#include "shell/GameRoot.h"
#include "shell/sound/SoundBank.h"

namespace pc {

namespace {
constexpr LevelCarousel::Level kLevels[] = {{"iconMc1", "level1"}, {"iconMc2", "level2"}};
}  // namespace

LionLevelMap::LionLevelMap(GameRoot& game, SoundBank& bank, Hover& hover)
    : game_(game), bank_(bank), carousel_(game, bank, hover) {}

void LionLevelMap::setup(int selectNo1) {
    bank_.bg1soundChannel();
    if (Clip* m = game_.find<Clip>("maskanim")) m->gotoAndPlay(2);
    bank_.dressupsound();

    Clip* a1 = game_.find<Clip>("arrowClip1");
    Clip* a2 = game_.find<Clip>("arrowClip2");
    // A set-up run again on the screen shown finds the carousel as the player left it.
    if (a1) {
        carousel_.arm(*a1);
        a1->setVisible(true);
    }
    if (a2) {
        carousel_.arm(*a2);
        a2->setVisible(false);
    }

    Clip* i1 = game_.find<Clip>("iconMc1");
    Clip* i2 = game_.find<Clip>("iconMc2");
    if (i1) {
        carousel_.arm(*i1);
        i1->setVisible(true);
    }
    if (i2) {
        carousel_.arm(*i2);
        // The second card starts hidden, on frame 2 and closed to taps. Only progress 1 reopens it
        // below, so any other value leaves it locked.
        i2->setTakesTaps(false);
        i2->setVisible(false);
        i2->gotoAndStop(2);
    }
    if (selectNo1 == 0) {
        if (i1) i1->gotoAndStop(1);
        if (i2) i2->gotoAndStop(2);
    } else if (selectNo1 == 1) {
        // With progress 1 the first card shows frame 3 and the second frame 1 with taps on, though
        // the second stays hidden here.
        if (i1) i1->gotoAndStop(3);
        if (i2) {
            i2->gotoAndStop(1);
            i2->setTakesTaps(true);
        }
    }
    carousel_.listen([this](Event& e) { downfun10(e); });
}

void LionLevelMap::downfun10(Event& e) {
    carousel_.pointerDown(e, kLevels, [this](bool forward) { turn(forward); });
}

void LionLevelMap::turn(bool forward) {
    Clip* a1 = game_.find<Clip>("arrowClip1");
    Clip* a2 = game_.find<Clip>("arrowClip2");
    Clip* i1 = game_.find<Clip>("iconMc1");
    Clip* i2 = game_.find<Clip>("iconMc2");
    // All four clips are needed: leaving before any change keeps the arrows and cards in step.
    if (!a1 || !a2 || !i1 || !i2) return;
    // Two cards: each arrow shows only while its way is open.
    if (forward) {
        a1->setVisible(false);
        a2->setVisible(true);
        carousel_.slide(*i1, *i2, true);
    } else {
        a2->setVisible(false);
        a1->setVisible(true);
        carousel_.slide(*i2, *i1, false);
    }
}

}  // namespace pc
