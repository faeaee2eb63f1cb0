// The frame cues of the grooming's clips: the progress bars' towel sounds and ends, the foam's
// two stages, the coat's end, the paste going onto toolM1, the three sprays, the nails'
// polish, and the puppy's look picked once at random.
#include <functional>

#include "engine/display/Clip.h"
#include "engine/util/Random.h"
#include "games/puppy/PuppyGame.h"
#include "games/puppy/PuppyGroomFrames.h"
#include "games/puppy/PuppyGroomPage.h"

namespace pc {

using namespace puppygroom;

void PuppyGroomPage::bindCues() {
    // A cue always stops its clip where asked; its effects only while on the grooming.
    auto cue = [this](const char* symbol, int frame, bool stops, std::function<void(Clip&)> fn) {
        game_.symbolCue(symbol, frame, [this, stops, fn = std::move(fn)](Clip& c) {
            if (stops) c.stop();
            if (onScreen() && fn) fn(c);
        });
    };
    auto step = [this](void (PuppyGroomPage::*s)()) { return [this, s](Clip&) { (this->*s)(); }; };

    // The bars never play: rubbing steps them. They whisper the towel sound on their way.
    for (int bar = 0; bar < 5; ++bar) {
        const int last = kBarFrames[bar];
        cue(kBarSymbols[bar], 1, true, {});
        for (int f : kTowelFrames)
            if (f < last) cue(kBarSymbols[bar], f, false, [this](Clip&) { play("towelsound"); });
        // toolM3 has no clip of its own to work: its bar's end ends the use.
        std::function<void(Clip&)> atLast;
        if (bar == 2) atLast = step(&PuppyGroomPage::funBB10);
        cue(kBarSymbols[bar], last, true, atLast);
    }

    // The foam: built up by toolM1, run to its end by toolM2.
    cue(kFoamSymbol, 1, true, {});
    cue(kFoamSymbol, kFoamFirst, true, step(&PuppyGroomPage::funBB4));
    cue(kFoamSymbol, kFoamEnd, true, step(&PuppyGroomPage::funBB7));

    cue(kCoatSymbol, 1, true, {});
    cue(kCoatSymbol, kCoatFrames, true, step(&PuppyGroomPage::funBB20));

    cue(kPasteSymbol, kPasteEnd, true, step(&PuppyGroomPage::funBB3));

    // The sprays play by themselves; which one ended says which step follows.
    for (const char* s : kSpraySymbols) {
        cue(s, kSpraySoundFrame, false, [this](Clip&) { play("spraysound"); });
        cue(s, kSprayEnd, true, [this](Clip&) {
            Clip* w = puppyPart("waterSpray");
            const int which = w ? w->currentFrame() : 0;
            if (which == 2)
                funBB13();
            else if (which == 3)
                funBB14();
            else if (which == 4)
                funBB15();
        });
    }

    cue(kPolishSymbol, 1, true, {});
    cue(kPolishSymbol, kPolishEnd, true, step(&PuppyGroomPage::funBB25));

    // The puppy's look: one of five, picked when it first shows, kept from then on.
    game_.symbolCue(kLooksSymbol, 1, [this](Clip& c) {
        c.gotoAndStop(static_cast<int>(game_.random().between(1, kLooks)));
    });
}

}  // namespace pc
