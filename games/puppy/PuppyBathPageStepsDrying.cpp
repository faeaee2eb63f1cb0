// The drying area: the towel and the dryer, the cap, the brush and the spray, the toy horse
// that runs by itself, the timed spell in the robe, the brush again and the comb, the cap off
// and the closing panel that opens level 2.
#include "engine/display/Clip.h"
#include "games/puppy/PuppyBathFrames.h"
#include "games/puppy/PuppyBathPage.h"
#include "games/puppy/PuppyGame.h"
#include "shell/controls/Controls.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

using namespace puppybath;

void PuppyBathPage::feedFunc_12() {
    if (!onScreen()) return;
    makeAvailable("tool05");
}

void PuppyBathPage::feedFunc_17() {
    if (!onScreen()) return;
    makeAvailable("tool06");
}

// The cap's icon comes down; it is armed only once it has arrived (feedFunc_022).
void PuppyBathPage::feedFunc_021() {
    if (!onScreen()) return;
    play("appear1sound");
    if (Clip* icon = clip("icon001")) {
        icon->gotoAndStop(1);
        game_.slide(*icon, {{TweenProp::y, 80}}, {0.5, easing::quadOut});
    }
    after(800, &PuppyBathPage::feedFunc_022);
}

void PuppyBathPage::feedFunc_022() {
    if (!onScreen()) return;
    Controls::arm(clip("icon001"), &game_.hover());
}

// The brush (tool07) is offered twice: after the cap goes on, and after the spell in the robe.
void PuppyBathPage::feedFunc_18() {
    if (!onScreen()) return;
    makeAvailable("tool07");
}

void PuppyBathPage::feedFunc_19() {
    if (!onScreen()) return;
    makeAvailable("tool08");
}

// The end of the spray's shake: the spray comes into the hand with a fresh fill.
void PuppyBathPage::feedFunc_20() {
    if (!onScreen()) return;
    carry(kRubSpray);
    showArrow(16);
    startFill();
    dryEyesStop();
}

void PuppyBathPage::feedFunc_21() {
    if (!onScreen()) return;
    makeAvailable("tool09");
}

void PuppyBathPage::feedFunc_22() {
    if (!onScreen()) return;
    makeAvailable("tool010");
}

void PuppyBathPage::feedFunc_23() {
    if (!onScreen()) return;
    showArrow(17, "hit18");
}

void PuppyBathPage::feedFunc_24() {
    if (!onScreen()) return;
    showArrow(18, "hit19");
}

// The finish: level 2 opens, the stars show and the closing panel comes in.
void PuppyBathPage::feedFunc_25() {
    if (!onScreen()) return;
    play("appear1sound");
    game_.levelcount1 = 2;
    setFrame(clip("starmc1a"), 2);
    if (Clip* panel = clip("finalMc")) {
        game_.slide(*panel, {{TweenProp::x, 660}}, {0.5, easing::quadOut});
        game_.transition(*panel, TransitionParams::photo(TransitionDir::in, 0.5));
    }
}

}  // namespace pc
