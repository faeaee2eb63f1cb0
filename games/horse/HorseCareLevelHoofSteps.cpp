// The care level's intro, hoof work, dream loop, leg treatment and end panel: each step does
// its part and schedules or waits for the next.
#include "engine/display/Clip.h"
#include "engine/util/Random.h"
#include "games/horse/HorseCareFrames.h"
#include "games/horse/HorseCareLevel.h"
#include "games/horse/HorseGame.h"
#include "shell/toolkit/StepChain.h"

namespace pc {

using namespace horsecare;

namespace {

// True only when clips 1 to 4 under the prefix all exist and have moved off frame 1. A missing
// clip counts as not done, so the caller hands the tool back instead of moving the level on.
bool allLeftFrameOne(HorseGame& game, Clip* zoom, const char* prefix) {
    for (int n = 1; n <= 4; ++n) {
        Clip* c = game.findIn<Clip>(zoom, prefix + std::to_string(n));
        if (!c || c->currentFrame() == 1) return false;
    }
    return true;
}

}  // namespace

// ---- intro ----

void HorseCareLevel::startFunc1() {
    if (Clip* horse = clip("horseClip"))
        game_.transition(*horse, TransitionParams::fly(TransitionDir::in, 6));
    if (Clip* panel = clip("panelClip"))
        game_.transition(*panel,
                         TransitionParams::fly(TransitionDir::in, 2, 1.5, easing::bounceOut));
    if (Clip* model = clip("modelMc"))
        game_.transition(*model, TransitionParams::fly(TransitionDir::in, 6, 2, easing::bounceOut));
    // From here each intro step schedules the next: the dream zooms in, model and dream leave,
    // then the first hint appears and the level waits for a tap.
    after(1000, &HorseCareLevel::startFunc01);
}

void HorseCareLevel::startFunc01() {
    if (Clip* dream = clip("dreamMc")) {
        dream->gotoAndStop(1);
        game_.transition(*dream, TransitionParams::zoom(TransitionDir::in));
    }
    after(3000, &HorseCareLevel::startFunc02);
}

void HorseCareLevel::startFunc02() {
    if (Clip* model = clip("modelMc"))
        game_.transition(*model,
                         TransitionParams::fly(TransitionDir::out, 6, 1, easing::bounceOut));
    if (Clip* dream = clip("dreamMc"))
        game_.transition(*dream, TransitionParams::zoom(TransitionDir::out));
    after(1000, &HorseCareLevel::startFunc03);
}

void HorseCareLevel::startFunc03() {
    // The first hint of the hoof work: tap to open the close-up.
    setArrow(2, true);
}

// ---- hoof work ----

void HorseCareLevel::stepone1() {
    if (Clip* round = clip("roundClip")) round->gotoAndStop(1);
}

// A screw has been opened: the opener comes back until all four are open.
void HorseCareLevel::stepone2() {
    // Runs from the end cue of an opening clip, so the screw just opened has already left frame 1.
    // With screws 1 and 2 open, clip 3 still shows frame 1, the test fails and the opener returns
    // to the hand.
    if (allLeftFrameOne(game_, clip("zoomHoofMc"), "screwopenAnim")) {
        handEmpty();
        after(1000, &HorseCareLevel::stepone3);
    } else {
        toolInHand(kScrewOpener);
    }
}

void HorseCareLevel::stepone3() {
    // Nothing is scheduled here: the tap on this hint goes to hintTapped, which fades the right
    // piece out and then runs stepone4 for the left one.
    setArrow(3, true);
}

void HorseCareLevel::stepone4() {
    setArrow(4, true);
}

void HorseCareLevel::stepone5() {
    iconIn(2);
}

// The dirt is off: the cleaner goes, the new piece comes.
void HorseCareLevel::stepone6() {
    // Emptying the hand ends the rubbing, because movefun1 acts only while a tool is held.
    handEmpty();
    if (Clip* bar = clip("barMc"))
        game_.transition(*bar, TransitionParams::fly(TransitionDir::out, 2));
    after(1000, &HorseCareLevel::stepone7);
}

void HorseCareLevel::stepone7() {
    iconIn(3);
}

void HorseCareLevel::stepone8() {
    // Parks the drop targets on the end label between two stages; iconTapped sends the clip to a
    // working frame once the next tool is taken.
    if (Clip* round = clip("roundClip")) round->gotoAndStop("end");
    iconIn(4);
}

void HorseCareLevel::stepone9() {
    if (Clip* round = clip("roundClip")) round->gotoAndStop("end");
    iconIn(5);
}

// A screw has been driven in: the closer comes back until all four are in.
void HorseCareLevel::stepone10() {
    // The closing clips were put on frame 1 when the screws were set, so leaving that frame means
    // the screw has been hammered in.
    if (allLeftFrameOne(game_, clip("zoomHoofMc"), "screwcloseAnim")) {
        handEmpty();
        after(1000, &HorseCareLevel::stepone11);
    } else {
        toolInHand(kScrewCloser);
    }
}

void HorseCareLevel::stepone11() {
    play("horsesound");
    if (Clip* screen = clip("screenMc")) screen->gotoAndStop(1);
    if (Clip* zoom = clip("zoomHoofMc"))
        game_.transition(*zoom, TransitionParams::zoom(TransitionDir::out));
    // The hoof work ends here and the dream loop takes over.
    after(1000, &HorseCareLevel::stepone41);
}

// The screws stay in hand until the fourth is set.
void HorseCareLevel::screwCloseFun() {
    Clip* zoom = clip("zoomHoofMc");
    // The visible flag records a set screw: dropOnScrew shows screwcloseAnim1 to 4 one by one. The
    // first hidden or missing clip ends the check, so after three screws nothing happens and the
    // hand stays full.
    for (int n = 1; n <= 4; ++n) {
        Clip* c = game_.findIn<Clip>(zoom, "screwcloseAnim" + std::to_string(n));
        if (!c || !c->visible()) return;
    }
    handEmpty();
    after(1000, &HorseCareLevel::stepone9);
}

// ---- dream loop ----

void HorseCareLevel::stepone41() {
    play("panel2sound");
    // The random number decides only the picture in the dream. The activity that follows depends
    // on dreamCount, so the two are independent.
    const int picture = dreamPicture(game_.random().uniform());
    if (Clip* model = clip("modelMc"))
        game_.transition(*model, TransitionParams::fly(TransitionDir::in, 6, 1, easing::bounceOut));
    if (Clip* dream = clip("dreamMc")) {
        dream->gotoAndStop(picture);
        game_.transition(*dream, TransitionParams::zoom(TransitionDir::in));
    }
    after(2600, &HorseCareLevel::stepone42);
}

void HorseCareLevel::stepone42() {
    if (Clip* model = clip("modelMc"))
        game_.transition(*model,
                         TransitionParams::fly(TransitionDir::out, 6, 1, easing::bounceOut));
    if (Clip* dream = clip("dreamMc"))
        game_.transition(*dream, TransitionParams::zoom(TransitionDir::out));
    // Counted before the delay, so the switch sees the new value: a count that becomes 1 starts
    // stepone12.
    ++dreamCount;
    StepChain(game_, kScreen).after(1000, [this] {
        switch (dreamCount) {
            case 1:
                stepone12();
                break;
            case 2:
                stepone14();
                break;
            case 3:
                stepone34();
                break;
            // The last round of the loop: the fourth activity ends in stepone40 rather than
            // stepone41, so no further dream is started from it.
            case 4:
                stepone38();
                break;
            default:
                break;
        }
    });
}

// ---- leg treatment and end ----

void HorseCareLevel::stepone40() {
    // The tap on this hint opens the close-up on its leg frame and then offers the tool through
    // stepone43.
    setArrow(10, true);
}

void HorseCareLevel::stepone43() {
    offer("toolClip5");
}

// The leg tool has been handed over.
void HorseCareLevel::stepone44() {
    toolInHand(kLegTool);
    // The hint must be set for the leg tool to work, since rub takes the hint's area as the place
    // to rub.
    setArrow(11);
    play("iconsound1");
    if (Clip* bar = clip("barMc")) {
        bar->gotoAndStop(12);
        game_.transition(*bar, TransitionParams::fly(TransitionDir::in, 2));
    }
}

void HorseCareLevel::stepone45() {
    if (Clip* tool = clip("toolClip5")) {
        // The tool goes back to its first frame and refuses taps, so the finished treatment can't
        // be started again.
        tool->gotoAndStop(1);
        tool->setTakesTaps(false);
    }
    handEmpty();
    setArrow(1);
    if (Clip* bar = clip("barMc"))
        game_.transition(*bar, TransitionParams::fly(TransitionDir::out, 2));
    after(1000, &HorseCareLevel::stepone46);
}

void HorseCareLevel::stepone46() {
    if (Clip* zoom = clip("zoomHoofMc"))
        game_.transition(*zoom, TransitionParams::zoom(TransitionDir::out));
    after(1000, &HorseCareLevel::stepone47);
}

void HorseCareLevel::stepone47() {
    // The chain of steps ends here; the level now waits for a tap on a button.
    play("giftsound");
    if (Clip* panel = clip("finalMc"))
        game_.transition(*panel, TransitionParams::fly(TransitionDir::in, 2));
}

}  // namespace pc
