// The care level's chain: each numbered step opens the next wish or rests what the last one
// used, and schedules its successor.
#include "engine/display/Clip.h"
#include "engine/util/Random.h"
#include "games/lion/LionCareFrames.h"
#include "games/lion/LionCareLevel.h"
#include "games/lion/LionGame.h"

namespace pc {

using namespace lioncare;

// Runs the care level as a relay of short steps linked by after(), by running counts and by the
// player's use of toys and tools. A step returns at once when onLevel() is false, so a late call
// neither touches the screen nor schedules more. Steps that end in waitFor() or openPanelWish()
// schedule nothing themselves, and the timed chain pauses there. Several branches meet in
// stepone10() and stepone11(), where a daydream plays and dreamCount picks the next wish.
// foodCount and oilCount likewise decide whether feeding or the dropper is repeated.
void LionCareLevel::startFun1() {
    if (!onLevel()) return;
    openWish(1);
    waitFor(toy(1), 2);
}

void LionCareLevel::stepone1() {
    if (!onLevel()) return;
    stopSlot("dryersoundChannel");
    restToy(1);
    play("fallsound");
    lionFliesIn(6);
    after(1000, &LionCareLevel::stepone10);
}

void LionCareLevel::stepone10() {
    if (!onLevel()) return;
    play("bubblesound");
    if (Clip* d = clip("dreamMc1")) {
        // The draw is multiplied by 4 and raised by 1 before daydreamFrame() turns it into a
        // frame, so a draw of 0.5 passes 3. The frame is set before the transition so that the new
        // picture is the one that zooms in.
        d->gotoAndStop(daydreamFrame(1 + 4 * game_.random().uniform()));
        game_.transition(*d, TransitionParams::zoom(TransitionDir::in));
    }
    after(2400, &LionCareLevel::stepone11);
}

void LionCareLevel::stepone11() {
    if (!onLevel()) return;
    play("dressupsound");
    if (Clip* d = clip("dreamMc1"))
        game_.transition(*d, TransitionParams::zoom(TransitionDir::out));
    ++dreamCount;
    // The count is raised first, so the first dream gives 1 and leads to feeding, while the fifth
    // leads to stepone18(). This relies on dreamCount being 0 when the level begins; a sixth dream
    // would match no case and end the chain.
    switch (dreamCount) {
        case 1:
            stepone2();
            break;
        case 2:
            stepone8();
            break;
        case 3:
            stepone12();
            break;
        case 4:
            stepone16();
            break;
        case 5:
            stepone18();
            break;
        default:
            break;
    }
}

void LionCareLevel::stepone2() {
    if (!onLevel()) return;
    play("correctsound");
    setArrow(2);
    if (Clip* d = clip("dreamMc")) {
        d->gotoAndStop(2);
        game_.transition(*d, TransitionParams::zoom(TransitionDir::in));
    }
    waitFor(toy(2), 0);
}

void LionCareLevel::stepone3() {
    if (!onLevel()) return;
    setLion(1);
    ++foodCount;
    // The first meal makes foodCount 1 and goes back to stepone2() for another; the second makes
    // it 2 and moves on to stepone4(). A higher count schedules nothing.
    if (foodCount == 1)
        after(1000, &LionCareLevel::stepone2);
    else if (foodCount == 2)
        after(1000, &LionCareLevel::stepone4);
}

void LionCareLevel::stepone4() {
    if (!onLevel()) return;
    openPanelWish(3, 1);
}

void LionCareLevel::stepone5() {
    if (!onLevel()) return;
    restThing(tool(1));
    setLion(1);
    if (Clip* clock = clip("clockMc"))
        game_.transition(*clock, TransitionParams::fly(TransitionDir::out, 4));
    after(1000, &LionCareLevel::stepone6);
}

void LionCareLevel::stepone6() {
    if (!onLevel()) return;
    setLion(9);
    after(2100, &LionCareLevel::stepone7);
}

void LionCareLevel::stepone7() {
    if (!onLevel()) return;
    setLion(1);
    after(1000, &LionCareLevel::stepone10);
}

void LionCareLevel::stepone8() {
    if (!onLevel()) return;
    openWish(4);
    waitFor(toy(3), 2);
}

void LionCareLevel::stepone9() {
    if (!onLevel()) return;
    stopSlot("dryersoundChannel");
    restToy(3);
    setLion(1);
    after(1000, &LionCareLevel::stepone10);
}

void LionCareLevel::stepone12() {
    if (!onLevel()) return;
    openWish(5);
    waitFor(toy(4), 2);
}

void LionCareLevel::stepone13() {
    if (!onLevel()) return;
    restToy(4);
    setLion(1);
    after(1000, &LionCareLevel::stepone14);
}

void LionCareLevel::stepone14() {
    if (!onLevel()) return;
    openWish(6);
    waitFor(toy(5), 2);
}

void LionCareLevel::stepone15() {
    if (!onLevel()) return;
    stopSlot("ridesoundChannel");
    restToy(5);
    play("fallsound");
    lionFliesIn(6);
    after(1000, &LionCareLevel::stepone10);
}

void LionCareLevel::stepone16() {
    if (!onLevel()) return;
    openPanelWish(7, 2);
}

void LionCareLevel::stepone17() {
    if (!onLevel()) return;
    restThing(tool(2));
    setLion(1);
    if (Clip* clock = clip("clockMc"))
        game_.transition(*clock, TransitionParams::fly(TransitionDir::out, 4));
    after(1000, &LionCareLevel::stepone10);
}

void LionCareLevel::stepone18() {
    if (!onLevel()) return;
    openWish(8);
    waitFor(toy(6), 2);
}

void LionCareLevel::stepone19() {
    if (!onLevel()) return;
    openWish(9);
    waitFor(toy(7), 2);
}

void LionCareLevel::stepone20() {
    if (!onLevel()) return;
    ++oilCount;
    // Two spots are needed. At the second the drag is stopped, the toy rested and stepone21()
    // scheduled; at the first the drag starts again. A count above 2 does neither, so an extra
    // call can't schedule stepone21() twice.
    if (oilCount == 2) {
        stopDragFun1();
        restThing(toy(7));
        showUsed(toy(7));
        after(1000, &LionCareLevel::stepone21);
    } else if (oilCount < 2) {
        // The dropper comes back into the hand for the second spot.
        if (Clip* d = clip("dragMc")) d->gotoAndStop(kDropper);
        startDragFun1();
    }
}

void LionCareLevel::stepone21() {
    if (!onLevel()) return;
    openPanelWish(10, 3);
}

void LionCareLevel::stepone22() {
    if (!onLevel()) return;
    if (Clip* l = clip("lionMc")) l->setVisible(true);
    play("fallsound");
    lionFliesIn(6);
    // The timed chain passes over stepone23(), which only readies the arrow's spot and schedules
    // nothing.
    after(1000, &LionCareLevel::stepone24);
}

void LionCareLevel::stepone23() {
    if (!onLevel()) return;
    setArrow(7);
    if (DisplayObject* spot = arrowTarget()) {
        spot->setArmed(true);
        spot->setTakesTaps(true);
    }
}

void LionCareLevel::stepone24() {
    if (!onLevel()) return;
    setLion(9);
    after(1000, &LionCareLevel::stepone25);
}

void LionCareLevel::stepone25() {
    if (!onLevel()) return;
    setLion(1);
    play("giftsound");
    if (Clip* f = clip("finalMc"))
        game_.transition(*f, TransitionParams::fly(TransitionDir::in, 6));
}

}  // namespace pc
