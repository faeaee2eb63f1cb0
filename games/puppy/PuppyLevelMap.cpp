/*
 * Sets out the level icons by progress, then waits for a tap that picks a page. setup takes the
 * progress by reference, uses it to choose a row of icon frames and puts a tap listener on the
 * root clip. gameselect0b matches the tapped target to an icon by name and goes to the page with
 * the same index.
 */
#include "games/puppy/PuppyLevelMap.h"

#include <algorithm>

#include "shell/GameRoot.h"
#include "shell/sound/SoundBank.h"

namespace pc {

namespace {
const char* kIcons[3] = {"level1Mc", "level2Mc", "level3Mc"};
const char* kPages[3] = {"page1", "page2", "page3"};
// Icon frames by levelcount1 (1..4) and how many icons take taps.
const int kFrames[4][3] = {{2, 1, 1}, {3, 2, 1}, {3, 3, 2}, {3, 3, 3}};
const int kTappable[4] = {1, 2, 3, 3};
}  // namespace

PuppyLevelMap::PuppyLevelMap(GameRoot& game, SoundBank& bank) : game_(game), bank_(bank) {}

void PuppyLevelMap::setup(int& levelcount1) {
    if (Clip* m = game_.find<Clip>("maskAnim")) m->gotoAndPlay(2);
    bank_.bg1soundChannel();
    game_.ports().system.setPointerVisible(true);
    bank_.appearsound();

    Clip* icons[3];
    for (int i = 0; i < 3; ++i) {
        icons[i] = game_.find<Clip>(kIcons[i]);
        if (icons[i]) game_.transition(*icons[i], TransitionParams::zoom(TransitionDir::in));
    }
    for (const char* t : {"snd_mc", "snd_mc1"})
        if (auto* e = game_.find<DisplayObject>(t)) {
            e->setVisible(true);
            e->setX(std::string(t) == "snd_mc" ? 35 : 100);
        }
    for (Clip* icon : icons) {
        if (!icon) continue;
        game_.listen(*icon, events::rollOver, [this](Event&) { bank_.rollsound(); });
        icon->setTapsOnParts(true);
        icon->setArmed(true);
    }
    if (levelcount1 == 0) levelcount1 = 1;
    // Values outside 1 to 4 use the nearest row. With levelcount1 at 2 the row index is 1: frames
    // 3, 2, 1 and two tappable icons, so level 3 stays locked.
    int row = std::clamp(levelcount1, 1, 4) - 1;
    for (int i = 0; i < 3; ++i) {
        if (!icons[i]) continue;
        icons[i]->gotoAndStop(kFrames[row][i]);
        icons[i]->setTakesTaps(i < kTappable[row]);
    }
    bank_.starsound();
    // Running setup again drops the earlier listener, so one tap is not handled twice.
    if (listener_) listener_->cancel();
    listener_ =
        game_.listenOnScreen(game_.rootClip(), events::tap, [this](Event& e) { gameselect0b(e); });
}

void PuppyLevelMap::gameselect0b(Event& e) {
    if (!e.target) return;
    for (int i = 0; i < 3; ++i) {
        if (e.target->name() != kIcons[i]) continue;
        auto* icon = dynamic_cast<Clip*>(e.target);
        // A locked icon is refused here as well, whatever its tap setting.
        if (!icon || icon->currentFrame() == 1) return;
        bank_.rollsound1();
        if (listener_) listener_->cancel();
        game_.goToScreen(kPages[i]);
        return;
    }
}

}  // namespace pc
