// The paw close-up: the twelve nails clipped, polished and decorated twice, then the finish
// that opens level 3 and brings in the closing panel.
#include "engine/display/Clip.h"
#include "games/puppy/PuppyGame.h"
#include "games/puppy/PuppyGroomFrames.h"
#include "games/puppy/PuppyGroomPage.h"
#include "shell/toolkit/ToolIcon.h"

namespace pc {

using namespace puppygroom;

// One nail more is clipped; the clipper goes back after the twelfth.
void PuppyGroomPage::funBB23() {
    if (!onScreen()) return;
    if (++countF1 != kNails) return;
    releaseTool();
    setFrame(clip("toolM7"), 1);
    after(400, &PuppyGroomPage::funBB24);
}

void PuppyGroomPage::funBB24() {
    if (!onScreen()) return;
    makeAvailable("toolM8");
}

// Runs each time a nail's polish is finished; acts once all twelve are.
void PuppyGroomPage::funBB25() {
    if (!onScreen()) return;
    for (int k = 1; k <= kNails; ++k) {
        Clip* n = nail("Np", k);
        if (!n || n->currentLabel() != kPolishEndLabel) return;
    }
    play("appear1sound");
    releaseTool();
    panelsOut();
    setFrame(clip("toolM8"), 1);
    after(500, &PuppyGroomPage::funBB26);
}

void PuppyGroomPage::funBB26() {
    if (!onScreen()) return;
    play("starsound");
    if (Clip* bar = iconBar())
        game_.slide(*bar, {{TweenProp::x, kIconBarInX}}, {1, easing::strongOut});
    if (Clip* i = icon("Ic1")) ToolIcon::makeAvailable(*i, &game_.hover());
}

// One nail more has the first decoration; the icon is done after the twelfth.
void PuppyGroomPage::funBB27() {
    if (!onScreen()) return;
    if (++countF2 != kNails) return;
    releaseTool();
    setFrame(icon("Ic1"), kIconDone);
    after(400, &PuppyGroomPage::funBB28);
}

void PuppyGroomPage::funBB28() {
    if (!onScreen()) return;
    play("starsound");
    if (Clip* i = icon("Ic2")) ToolIcon::makeAvailable(*i, &game_.hover());
}

// One nail more has the second decoration; after the twelfth the nails are done.
void PuppyGroomPage::funBB29() {
    if (!onScreen()) return;
    if (++countF3 != kNails) return;
    play("appear1sound");
    releaseTool();
    setFrame(icon("Ic2"), kIconDone);
    setFrame(puppyPart("NailcutM"), 2);
    if (Clip* bar = iconBar())
        game_.slide(*bar, {{TweenProp::x, kParkedRightX}}, {1, easing::strongOut});
    after(400, &PuppyGroomPage::funBB30);
}

// The finish: level 3 opens whatever the progress was, and the closing panel comes in.
void PuppyGroomPage::funBB30() {
    if (!onScreen()) return;
    play("giftsound");
    play("appearsound");
    game_.levelcount1 = 3;
    zoomPanelOut();
    setFrame(clip("starmc1a"), 2);
    if (Clip* f = clip("finalMc1"))
        game_.slide(*f, {{TweenProp::x, kFinalInX}}, {1, easing::strongOut});
}

}  // namespace pc
