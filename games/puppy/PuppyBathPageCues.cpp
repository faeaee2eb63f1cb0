// The frame cues of the bath's clips: the progress bar's frames, the fill's towel sounds and
// its end, the timer's ticking and end, the praise sparkle, and the ends of the two tool
// animations that move the chain on.
#include <functional>

#include "engine/display/Clip.h"
#include "games/puppy/PuppyBathFrames.h"
#include "games/puppy/PuppyBathPage.h"
#include "games/puppy/PuppyGame.h"

namespace pc {

using namespace puppybath;

void PuppyBathPage::bindCues() {
    // A cue always stops its clip where the art asks; its effects only while on the bath.
    auto cue = [this](const char* symbol, int frame, bool stops, std::function<void(Clip&)> fn) {
        game_.symbolCue(symbol, frame, [this, stops, fn = std::move(fn)](Clip& c) {
            if (stops) c.stop();
            if (onScreen() && fn) fn(c);
        });
    };

    // The bar comes in from the right edge for a fill or a timer and goes back out after.
    auto flyIn = [this](Clip& b) {
        // A fade still running from the last exit would hide the bar in the middle of this
        // use: it ends here and the bar is fully up again.
        if (barFade_ && barFade_->alive()) {
            barFade_->cancel();
            b.setAlpha(1);
        }
        game_.transition(b, TransitionParams::fly(TransitionDir::in, 6));
    };
    auto flyOut = [this](Clip& b, bool fade) {
        game_.transition(b, TransitionParams::fly(TransitionDir::out, 6));
        if (fade) barFade_ = game_.transition(b, TransitionParams::fade(TransitionDir::out, 1));
    };
    auto dark = [this](int frame) {
        if (Clip* d = clip("dark01")) d->gotoAndStop(frame);
    };

    cue(kBarSymbol, kBarRest, true, {});
    cue(kBarSymbol, kBarDone, true, [this, flyOut](Clip& b) {
        flyOut(b, false);
        play("pointsound");
        game_.bank().stopSlot("showersoundChannel");
    });
    cue(kBarSymbol, kBarFill, true, flyIn);
    cue(kBarSymbol, kBarTimerA, true, [flyIn, dark](Clip& b) {
        flyIn(b);
        dark(2);
    });
    cue(kBarSymbol, kBarTimerAEnd, true, [this, flyOut, dark](Clip& b) {
        flyOut(b, true);
        dark(1);
        after(800, &PuppyBathPage::feedFunc_010);
    });
    cue(kBarSymbol, kBarTimerB, true, flyIn);
    cue(kBarSymbol, kBarTimerBEnd, true, [flyOut](Clip& b) { flyOut(b, true); });
    cue(kBarSymbol, kBarTimerC, true, flyIn);
    cue(kBarSymbol, kBarTimerCEnd, true, [this, flyOut](Clip& b) {
        flyOut(b, true);
        if (Clip* s = dryPart("ss01")) s->play();
        dryEyesPlay();
        after(800, &PuppyBathPage::feedFunc_18);
    });

    // The fill never plays: only rubbing steps it. Its last frame completes the use by
    // sending the bar to its done frame at once.
    cue(kFillSymbol, 1, true, {});
    for (int f : kTowelFrames) cue(kFillSymbol, f, false, [this](Clip&) { play("towelsound"); });
    cue(kFillSymbol, kFillFrames, true, [this](Clip&) {
        if (Clip* b = bar()) b->gotoAndStop(kBarDone);
    });

    // The timer plays by itself, ticking from its frame 10; its end steps the bar on.
    cue(kTimerSymbol, kTimerTickFrame, false, [this](Clip&) { play("timesound"); });
    cue(kTimerSymbol, kTimerFrames, true, [this](Clip&) {
        game_.bank().stopSlot("watersoundChannel");
        if (Clip* b = bar()) b->nextFrame();
    });

    // The praise sparkle: the word fades, then the popup clears.
    // The tick stopper's first frame silences a ticking left playing.
    cue(kTickStopSymbol, 1, true, [this](Clip&) {
        if (auto ticking = game_.bank().slot("watersoundChannel"); ticking && ticking->playing())
            ticking->stop();
    });

    cue(kSparkleSymbol, kSparkleFadeFrame, false, [this](Clip&) {
        if (Clip* text = game_.lookup<Clip>("textmc"))
            if (Clip* words = text->findDescendantAs<Clip>("wordsmc"))
                game_.transition(*words, TransitionParams::fade(TransitionDir::out, 0.4));
    });
    cue(kSparkleSymbol, kSparkleEndFrame, true, [this](Clip&) {
        if (Clip* text = clip("textmc")) text->gotoAndStop(kTextNone);
    });

    // The spray (tool08) shakes first; the shake's end puts it in hand.
    cue(kSprayShakeSymbol, kSprayShakeEnd, true, [this](Clip&) {
        feedFunc_20();
        if (Clip* t = clip("tool08")) t->nextFrame();
    });

    // The toy horse (tool011) runs by itself, neighing at each hop; at its end the puppy is
    // praised and the robe is offered after a while.
    for (int f : kHorseRunSoundFrames)
        cue(kHorseRunSymbol, f, false, [this](Clip&) { play("horse1sound"); });
    cue(kHorseRunSymbol, kHorseRunEnd, true, [this](Clip&) {
        after(3000, &PuppyBathPage::feedFunc_21);
        praise();
        if (Clip* t = clip("tool011")) t->gotoAndStop(1);
    });
}

}  // namespace pc
