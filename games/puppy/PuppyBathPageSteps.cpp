// The tub: the puppy and the tools come in, the shower runs and stops, the duck and the boat
// go on the rim, the shampoo and the sponge are rubbed over the puppy, the darkened wait, the
// second shower, the toys go back to their cubbies and the puppy is lifted out.
#include "engine/display/Clip.h"
#include "engine/util/Random.h"
#include "games/puppy/PuppyBathFrames.h"
#include "games/puppy/PuppyBathPage.h"
#include "games/puppy/PuppyGame.h"

namespace pc {

using namespace puppybath;

// The praise popup: a random word zooms in over a photo flash, with the star sound; the
// popup's sparkle fades the word and clears the popup by itself (about 2.7 s).
void PuppyBathPage::praise() {
    Clip* text = clip("textmc");
    if (!text) return;
    text->gotoAndStop(kTextPraise);
    Clip* words = game_.findIn<Clip>(text, "wordsmc");
    if (words)
        game_.transition(*words,
                         TransitionParams::zoom(TransitionDir::in, 0.4, easing::elasticOut));
    game_.transition(*text, TransitionParams::photo(TransitionDir::in, 0.4, easing::elasticOut));
    randomwords = static_cast<int>(game_.random().between(1, kPraiseWords));
    setFrame(words, randomwords);
    play("starsound");
}

// The shower runs: the water, the shower head, the puppy's eyes shut and its overlays play.
// The first shower starts the overlays afresh; the second plays them on.
void PuppyBathPage::showerOn(bool first) {
    if (Clip* water = clip("nn1")) water->gotoAndPlay(2);
    setFrame(clip("showw1"), 2);
    tubEyesStop();
    if (first) {
        for (const char* n : {"opt01", "opt03"})
            if (Clip* c = tubPart(n)) c->gotoAndPlay(2);
    } else {
        for (const char* n : {"opt02", "opt03"})
            if (Clip* c = tubPart(n)) c->play();
    }
}

void PuppyBathPage::showerOff() {
    if (Clip* water = clip("nn1")) water->play();
    setFrame(clip("showw1"), 1);
    tubEyesPlay();
}

void PuppyBathPage::feedFunc_1() {
    if (!onScreen()) return;
    play("appear1sound");
    comeIn(tubPuppy());
    after(800, &PuppyBathPage::feedFunc_2);
}

void PuppyBathPage::feedFunc_2() {
    if (!onScreen()) return;
    play("appearsound");
    for (const char* t : {"tool01", "tool02", "tool03", "tool04"}) comeIn(clip(t));
    after(1500, &PuppyBathPage::feedFunc_02);
}

void PuppyBathPage::feedFunc_02() {
    if (!onScreen()) return;
    play("appear1sound");
    showInstruction(4);
    after(3000, &PuppyBathPage::feedFunc_002);
}

void PuppyBathPage::feedFunc_002() {
    if (!onScreen()) return;
    play("appearsound");
    if (Clip* text = clip("textmc"))
        game_.transition(*text, TransitionParams::fade(TransitionDir::out, 0.5));
    after(800, &PuppyBathPage::feedFunc_3);
}

void PuppyBathPage::feedFunc_3() {
    if (!onScreen()) return;
    showArrow(2, "hit11");
}

void PuppyBathPage::feedFunc_04() {
    if (!onScreen()) return;
    showArrow(3, "hit12");
}

void PuppyBathPage::feedFunc_4() {
    if (!onScreen()) return;
    showInstruction(5);
    after(800, &PuppyBathPage::feedFunc_5);
}

void PuppyBathPage::feedFunc_5() {
    if (!onScreen()) return;
    makeAvailable("tool04");
}

void PuppyBathPage::feedFunc_6() {
    if (!onScreen()) return;
    showInstruction(6);
    after(800, &PuppyBathPage::feedFunc_7);
}

void PuppyBathPage::feedFunc_7() {
    if (!onScreen()) return;
    makeAvailable("tool03");
}

void PuppyBathPage::feedFunc_8() {
    if (!onScreen()) return;
    makeAvailable("tool01");
}

void PuppyBathPage::feedFunc_9() {
    if (!onScreen()) return;
    makeAvailable("tool02");
}

// The darkened wait (timer A); its end moves the chain on through the bar's frame 5.
void PuppyBathPage::feedFunc_10() {
    if (!onScreen()) return;
    setFrame(bar(), kBarTimerA);
}

void PuppyBathPage::feedFunc_010() {
    if (!onScreen()) return;
    showArrow(8, "hit13");
}

void PuppyBathPage::feedFunc_11() {
    if (!onScreen()) return;
    showArrow(9, "hit14");
}

void PuppyBathPage::feedFunc_13() {
    if (!onScreen()) return;
    showArrow(10, "hit15");
}

void PuppyBathPage::feedFunc_14() {
    if (!onScreen()) return;
    showArrow(12, "hit16");
}

void PuppyBathPage::feedFunc_15() {
    if (!onScreen()) return;
    showArrow(14, "hit17");
}

void PuppyBathPage::feedFunc_16() {
    if (!onScreen()) return;
    showArrow(15);
}

}  // namespace pc
