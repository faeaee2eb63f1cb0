/*
 * Drives a level map of three icons and two arrows through one stage listener. setup() arms the
 * clips, puts them on their starting frames and opens icons by two flags; downfun10() then either
 * goes to the tapped level or slides to the neighbouring icon. The arrows' current frames are the
 * only record of which icon is in view.
 */
#include "shell/controls/HorseLevelMap.h"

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

HorseLevelMap::HorseLevelMap(GameRoot& game, SoundBank& bank, Hover& hover) : game_(game), bank_(bank), hover_(hover) {}

void HorseLevelMap::setup(int selectNo1, int selectNo2) {
    bank_.bg1soundChannel();
    bank_.dressupsound();

    Clip* a1 = game_.find<Clip>("arrowClip1");
    Clip* a2 = game_.find<Clip>("arrowClip2");
    if (a1) {
        Controls::arm(*a1, &hover_);
        a1->gotoAndStop(1);
    }
    if (a2) {
        Controls::arm(*a2, &hover_);
        a2->gotoAndStop(3);
        // Must follow arm(), which turns taps on. The first icon has nothing before it;
        // downfun10() turns taps on again after a step forward.
        a2->setTakesTaps(false);
    }

    Clip* icons[3] = {game_.find<Clip>("iconMc1"), game_.find<Clip>("iconMc2"), game_.find<Clip>("iconMc3")};
    for (int i = 0; i < 3; ++i) {
        if (!icons[i]) continue;
        Controls::arm(*icons[i], &hover_);
        if (i == 0) {
            icons[i]->gotoAndStop(1);
            icons[i]->setVisible(true);  // a set-up run again on the screen shown
        } else {
            icons[i]->setTakesTaps(false);
            icons[i]->setVisible(false);
            icons[i]->gotoAndStop(2);
        }
    }
    // Order matters: with both flags at 1, icon 2 is first put on frame 1 and then on 3 by the
    // next block, so the icons end on frames 3, 3 and 1.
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
    // A set-up can run again on the same screen; without this, one tap would be handled twice.
    if (listener_) listener_->cancel();
    listener_ = game_.listenStage(events::pointerDown, [this](Event& e) { downfun10(e); });
}

void HorseLevelMap::downfun10(Event& e) {
    if (!e.target || !e.target->armed()) return;
    const std::string& name = e.target->name();
    static const char* levels[3][2] = {{"iconMc1", "level1"}, {"iconMc2", "level2"}, {"iconMc3", "level3"}};
    for (auto& l : levels)
        if (name == l[0]) {
            bank_.rollsound1();
            // Ended before the screen changes, so taps on the level no longer reach the map.
            if (listener_) listener_->cancel();
            game_.goToScreen(l[1]);
            return;
        }
    if (name != "arrowClip1" && name != "arrowClip2") return;
    bank_.rollsound1();
    bank_.dressupsound();
    Clip* a1 = game_.find<Clip>("arrowClip1");
    Clip* a2 = game_.find<Clip>("arrowClip2");
    Clip* i1 = game_.find<Clip>("iconMc1");
    Clip* i2 = game_.find<Clip>("iconMc2");
    Clip* i3 = game_.find<Clip>("iconMc3");
    // A step needs all five clips; if one is missing nothing moves, though the sounds have already
    // been started.
    if (!a1 || !a2 || !i1 || !i2 || !i3) return;
    if (name == "arrowClip1") {
        // The first arrow's frame is the number of the icon in view: on 1, icon 1 flies out and
        // icon 2 in. It is read before nextFrame() changes it.
        if (a1->currentFrame() == 1) {
            game_.transition(*i1, fly(TransitionDir::out, 4));
            game_.transition(*i2, fly(TransitionDir::in, 6));
        } else if (a1->currentFrame() == 2) {
            game_.transition(*i2, fly(TransitionDir::out, 4));
            game_.transition(*i3, fly(TransitionDir::in, 6));
        }
        a1->nextFrame();
        a2->prevFrame();
        a2->setTakesTaps(true);
    } else {
        // This arrow counts the other way, from 3 at the first icon to 1 at the last, so the two
        // frames add up to 4. From icon 3 (frames 3 and 1) a step back gives 2 and 2.
        if (a2->currentFrame() == 2) {
            game_.transition(*i2, fly(TransitionDir::out, 6));
            game_.transition(*i1, fly(TransitionDir::in, 4));
        } else if (a2->currentFrame() == 1) {
            game_.transition(*i3, fly(TransitionDir::out, 6));
            game_.transition(*i2, fly(TransitionDir::in, 4));
        }
        a1->prevFrame();
        a2->nextFrame();
    }
}

}  // namespace pc
