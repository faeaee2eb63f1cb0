// The four activities the dreams start: the first panel tool, the bath cycle (three showers,
// two shampoos, two brushings, two clock waits, the rinse), drying and styling the mane, and
// the fourth panel tool. Each offers a tool and its closing step moves on.
#include "engine/display/Clip.h"
#include "games/horse/HorseCareFrames.h"
#include "games/horse/HorseCareLevel.h"
#include "games/horse/HorseGame.h"

namespace pc {

using namespace horsecare;

namespace {

// Whether one of the two spots still waits for its drop.
bool spotWaiting(HorseGame& game, const char* spot1, const char* spot2) {
    for (const char* name : {spot1, spot2})
        if (Clip* s = game.find<Clip>(name); s && s->currentFrame() == 2) return true;
    return false;
}

}  // namespace

// ---- dream 1: the first panel tool ----

void HorseCareLevel::stepone12() {
    offer("toolClip1");
}

void HorseCareLevel::stepone13() {
    closeTool("toolClip1", &HorseCareLevel::stepone41);
}

// ---- dream 2: the bath cycle ----

void HorseCareLevel::stepone14() {
    showerCount = 1;
    offer("bathingTool1");
}

void HorseCareLevel::stepone15() {
    stopSlot("showersoundChannel");
    closeTool("bathingTool1", &HorseCareLevel::stepone16);
}

void HorseCareLevel::stepone16() {
    offer("bathingTool2");
}

// A hair spot has been shampooed: the shampoo comes back for the other one.
void HorseCareLevel::stepone17() {
    if (spotWaiting(game_, "hairshampooMc1", "hairshampooMc2")) {
        toolInHand(kHairShampoo);
        return;
    }
    handEmpty();
    if (Clip* t = clip("bathingTool2")) {
        t->gotoAndStop(1);
        t->setTakesTaps(false);
    }
    after(1000, &HorseCareLevel::stepone18);
}

void HorseCareLevel::stepone18() {
    brushCount = 1;
    offer("bathingTool3");
}

void HorseCareLevel::stepone19() {
    closeTool("bathingTool3", &HorseCareLevel::stepone20);
}

void HorseCareLevel::stepone20() {
    startClock(1);
}

void HorseCareLevel::stepone21() {
    closeClock(&HorseCareLevel::stepone22);
}

// The second rinse; the dirt in the mane is gone after the wait.
void HorseCareLevel::stepone22() {
    showerCount = 2;
    if (Clip* dust = game_.findIn<Clip>(horsePart("hairClip"), "hairdust")) dust->setVisible(false);
    offer("bathingTool1");
}

void HorseCareLevel::stepone23() {
    stopSlot("showersoundChannel");
    closeTool("bathingTool1", &HorseCareLevel::stepone24);
}

void HorseCareLevel::stepone24() {
    offer("bathingTool4");
}

// A body spot has been shampooed: the shampoo comes back for the other one.
void HorseCareLevel::stepone25() {
    if (spotWaiting(game_, "bodyshampooMc1", "bodyshampooMc2")) {
        toolInHand(kBodyShampoo);
        return;
    }
    handEmpty();
    if (Clip* t = clip("bathingTool4")) {
        t->gotoAndStop(1);
        t->setTakesTaps(false);
    }
    after(1000, &HorseCareLevel::stepone26);
}

void HorseCareLevel::stepone26() {
    brushCount = 2;
    offer("bathingTool3");
}

void HorseCareLevel::stepone27() {
    closeTool("bathingTool3", &HorseCareLevel::stepone28);
}

void HorseCareLevel::stepone28() {
    startClock(2);
}

void HorseCareLevel::stepone29() {
    closeClock(&HorseCareLevel::stepone30);
}

// The third rinse; the dirt on the body is gone after the wait.
void HorseCareLevel::stepone30() {
    showerCount = 3;
    for (int n = 1; n <= 6; ++n)
        if (Clip* dust = game_.findIn<Clip>(horsePart("bodyMc" + std::to_string(n)), "bodyDust"))
            dust->setVisible(false);
    offer("bathingTool1");
}

void HorseCareLevel::stepone31() {
    stopSlot("showersoundChannel");
    closeTool("bathingTool1", &HorseCareLevel::stepone32);
}

void HorseCareLevel::stepone32() {
    offer("bathingTool5");
}

void HorseCareLevel::stepone33() {
    closeTool("bathingTool5", &HorseCareLevel::stepone41);
}

void HorseCareLevel::startClock(int count) {
    clockCount = count;
    if (Clip* clock = clip("clockAnim")) {
        clock->gotoAndPlay(2);
        game_.transition(*clock, TransitionParams::fly(TransitionDir::in, 2));
    }
}

void HorseCareLevel::closeClock(void (HorseCareLevel::*next)()) {
    if (Clip* clock = clip("clockAnim"))
        game_.transition(*clock, TransitionParams::fly(TransitionDir::out, 2));
    after(1000, next);
}

// ---- dream 3: drying and styling the mane ----

void HorseCareLevel::stepone34() {
    offer("toolClip2");
}

void HorseCareLevel::stepone35() {
    stopSlot("dryersoundChannel");
    if (Clip* mane = horsePart("hairAnim")) mane->gotoAndStop(2);
    closeTool("toolClip2", &HorseCareLevel::stepone36);
}

void HorseCareLevel::stepone36() {
    offer("toolClip3");
}

void HorseCareLevel::stepone37() {
    closeTool("toolClip3", &HorseCareLevel::stepone41);
}

// ---- dream 4: the fourth panel tool, then the leg ----

void HorseCareLevel::stepone38() {
    offer("toolClip4");
}

void HorseCareLevel::stepone39() {
    closeTool("toolClip4", &HorseCareLevel::stepone40);
}

}  // namespace pc
