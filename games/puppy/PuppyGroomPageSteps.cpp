// Paste to coat: toolM1 takes paste in the close-up and builds the foam, toolM2 works it to
// its end, toolM3, three sprays with one pick-up, four tufts cut, and the coat worked through.
#include "engine/display/Clip.h"
#include "games/puppy/PuppyGame.h"
#include "games/puppy/PuppyGroomFrames.h"
#include "games/puppy/PuppyGroomPage.h"

namespace pc {

using namespace puppygroom;

void PuppyGroomPage::funBB1() {
    if (!onScreen()) return;
    makeAvailable("toolM1");
}

void PuppyGroomPage::funBB2() {
    if (!onScreen()) return;
    showArrow(2, "hitMc1");
}

// The paste is on toolM1: it waits with paste for the player to take it.
void PuppyGroomPage::funBB3() {
    if (!onScreen()) return;
    setFrame(clip("toolM1"), kToolWithPaste);
    showArrow(4, "hitMc3");
}

// The foam has built up.
void PuppyGroomPage::funBB4() {
    if (!onScreen()) return;
    play("appear1sound");
    releaseTool();
    panelsOut();
    setFrame(clip("toolM1"), 1);
    after(400, &PuppyGroomPage::funBB5);
}

void PuppyGroomPage::funBB5() {
    if (!onScreen()) return;
    interlude(&PuppyGroomPage::funBB6);
}

void PuppyGroomPage::funBB6() {
    if (!onScreen()) return;
    popupOff();
    makeAvailable("toolM2");
}

// The foam has run to its end.
void PuppyGroomPage::funBB7() {
    if (!onScreen()) return;
    play("appear1sound");
    releaseTool();
    panelsOut();
    setFrame(clip("toolM2"), 1);
    // The arrow at the worked spot goes too, or it would point there for the rest of the game.
    showArrow(1);
    after(400, &PuppyGroomPage::funBB8);
}

void PuppyGroomPage::funBB8() {
    if (!onScreen()) return;
    setFrame(puppyPart("mouth"), 2);
    interlude(&PuppyGroomPage::funBB9);
}

void PuppyGroomPage::funBB9() {
    if (!onScreen()) return;
    popupOff();
    makeAvailable("toolM3");
}

// toolM3's bar is full.
void PuppyGroomPage::funBB10() {
    if (!onScreen()) return;
    play("appear1sound");
    releaseTool();
    panelsOut();
    setFrame(clip("toolM3"), 1);
    // The arrow at the worked spot goes too, or it would point there for the rest of the game.
    showArrow(1);
    after(400, &PuppyGroomPage::funBB11);
}

void PuppyGroomPage::funBB11() {
    if (!onScreen()) return;
    interlude(&PuppyGroomPage::funBB12);
}

void PuppyGroomPage::funBB12() {
    if (!onScreen()) return;
    popupOff();
    makeAvailable("toolM5");
}

// After the first and the second spray the spray comes back into the hand by itself, aimed
// at the next spot.
void PuppyGroomPage::funBB13() {
    if (!onScreen()) return;
    carry(kCarrySpray);
    setFrame(rounds(), kRoundsSpray1 + 1);
}

void PuppyGroomPage::funBB14() {
    if (!onScreen()) return;
    carry(kCarrySpray);
    setFrame(rounds(), kRoundsSpray1 + 2);
}

void PuppyGroomPage::funBB15() {
    if (!onScreen()) return;
    setFrame(clip("toolM5"), 1);
    interlude(&PuppyGroomPage::funBB16);
}

void PuppyGroomPage::funBB16() {
    if (!onScreen()) return;
    popupOff();
    makeAvailable("toolM4");
}

// One tuft more is cut; the scissors go back after the fourth.
void PuppyGroomPage::funBB17() {
    if (!onScreen()) return;
    if (++countF != kTufts) return;
    releaseTool();
    setFrame(rounds(), 1);
    setFrame(clip("toolM4"), 1);
    after(400, &PuppyGroomPage::funBB18);
}

void PuppyGroomPage::funBB18() {
    if (!onScreen()) return;
    interlude(&PuppyGroomPage::funBB19);
}

void PuppyGroomPage::funBB19() {
    if (!onScreen()) return;
    popupOff();
    makeAvailable("toolM6");
}

// The coat is worked through.
void PuppyGroomPage::funBB20() {
    if (!onScreen()) return;
    play("appear1sound");
    releaseTool();
    panelsOut();
    setFrame(clip("toolM6"), 1);
    after(400, &PuppyGroomPage::funBB21);
}

void PuppyGroomPage::funBB21() {
    if (!onScreen()) return;
    interlude(&PuppyGroomPage::funBB22);
}

void PuppyGroomPage::funBB22() {
    if (!onScreen()) return;
    popupOff();
    makeAvailable("toolM7");
}

}  // namespace pc
