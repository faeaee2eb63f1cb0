/*
 * Sets up the level map's arrows and cards from the two progress flags, then lets pointer-downs
 * turn the cards. The set-up first puts everything in the state of a new game and then unlocks
 * cards on top of that. The arrows' frames are the only record here of which card is in view, so
 * both must move together.
 */
#include "games/horse/HorseLevelMap.h"

#include "shell/GameRoot.h"
#include "shell/sound/SoundBank.h"

namespace pc {

namespace {
constexpr LevelCarousel::Level kLevels[] = {
    {"iconMc1", "level1"}, {"iconMc2", "level2"}, {"iconMc3", "level3"}};
}  // namespace

HorseLevelMap::HorseLevelMap(GameRoot& game, SoundBank& bank, Hover& hover)
    : game_(game), bank_(bank), carousel_(game, bank, hover) {}

void HorseLevelMap::setup(int selectNo1, int selectNo2) {
    bank_.bg1soundChannel();
    bank_.dressupsound();

    Clip* a1 = game_.find<Clip>("arrowClip1");
    Clip* a2 = game_.find<Clip>("arrowClip2");
    if (a1) {
        carousel_.arm(*a1);
        a1->gotoAndStop(1);
    }
    if (a2) {
        carousel_.arm(*a2);
        a2->gotoAndStop(3);
        a2->setTakesTaps(false);
    }

    Clip* icons[3] = {game_.find<Clip>("iconMc1"), game_.find<Clip>("iconMc2"),
                      game_.find<Clip>("iconMc3")};
    for (int i = 0; i < 3; ++i) {
        if (!icons[i]) continue;
        carousel_.arm(*icons[i]);
        if (i == 0) {
            icons[i]->gotoAndStop(1);
            icons[i]->setVisible(true);  // a set-up run again on the screen shown
        } else {
            icons[i]->setTakesTaps(false);
            icons[i]->setVisible(false);
            icons[i]->gotoAndStop(2);
        }
    }
    // With only selectNo1 at 1 the cards end on frames 3, 1 and 2. This step must come before the
    // next one, which moves card 2 on from open to done when selectNo2 is 1 as well.
    if (selectNo1 == 1 && icons[0] && icons[1]) {
        icons[0]->gotoAndStop(3);
        icons[1]->gotoAndStop(1);
        icons[1]->setTakesTaps(true);
    }
    if (selectNo2 == 1 && icons[1] && icons[2]) {
        icons[1]->gotoAndStop(3);
        icons[2]->gotoAndStop(1);
        icons[2]->setTakesTaps(true);
    }
    carousel_.listen([this](Event& e) { downfun10(e); });
}

void HorseLevelMap::downfun10(Event& e) {
    carousel_.pointerDown(e, kLevels, [this](bool forward) { turn(forward); });
}

void HorseLevelMap::turn(bool forward) {
    Clip* a1 = game_.find<Clip>("arrowClip1");
    Clip* a2 = game_.find<Clip>("arrowClip2");
    Clip* i1 = game_.find<Clip>("iconMc1");
    Clip* i2 = game_.find<Clip>("iconMc2");
    Clip* i3 = game_.find<Clip>("iconMc3");
    // Stopping before anything moves keeps the two arrow frames adding up to 4.
    if (!a1 || !a2 || !i1 || !i2 || !i3) return;
    if (forward) {
        // The frame is read before the arrows step. From card 1, arrowClip1 goes from 1 to 2 and
        // arrowClip2 from 3 to 2; on card 3 neither test matches and no card slides.
        if (a1->currentFrame() == 1)
            carousel_.slide(*i1, *i2, true);
        else if (a1->currentFrame() == 2)
            carousel_.slide(*i2, *i3, true);
        a1->nextFrame();
        a2->prevFrame();
        // The set-up turned this arrow's taps off because card 1 has no card before it.
        a2->setTakesTaps(true);
    } else {
        if (a2->currentFrame() == 2)
            carousel_.slide(*i2, *i1, false);
        else if (a2->currentFrame() == 1)
            carousel_.slide(*i3, *i2, false);
        a1->prevFrame();
        a2->nextFrame();
    }
}

}  // namespace pc
