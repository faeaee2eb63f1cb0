#include <vector>

#include "engine/display/Clip.h"
#include "games/horse/HorseGame.h"
#include "games/horse/HorseRideFrames.h"
#include "games/horse/HorseRideLevel.h"

namespace pc {

using namespace horseride;

void HorseRideLevel::bindCues() {
    // The riding horse: the running pose sets the running speeds and gallops, the jump sets
    // the jumping speeds.
    game_.symbolCue(kHorseSymbol, kRest, [](Clip& c) { c.stop(); });
    game_.symbolCue(kHorseSymbol, kRunning, [this](Clip&) {
        speedFun();
        play("horserunsound");
    });
    game_.symbolCue(kHorseSymbol, kJumping, [this](Clip&) { speedFun01(); });
    // The jump's last frame lands the horse.
    game_.symbolCue(kJumpSymbol, kJumpLast, [](Clip& c) {
        c.stop();
        if (auto* rider = dynamic_cast<Clip*>(c.parent())) rider->gotoAndStop(kRunning);
    });

    // The small horse on the progress track counts the run's ticks.
    game_.symbolCue(kTrackHorseSymbol, 1, [](Clip& c) { c.stop(); });
    game_.symbolCue(kTrackHorseSymbol, kNoMoreObjects, [this](Clip&) { objectBool = 0; });
    game_.symbolCue(kTrackHorseSymbol, kRunEnds, [this](Clip&) { endpointFun1(); });
    game_.symbolCue(kTrackHorseSymbol, kTrackEnd, [this](Clip& c) {
        c.stop();
        endpointFun();
    });

    // The countdown: a number sound with each number, the run at its end.
    game_.symbolCue(kCountdownSymbol, 1, [](Clip& c) { c.stop(); });
    for (int frame : kCountdownNumbers)
        game_.symbolCue(kCountdownSymbol, frame, [this](Clip&) { play("numsound"); });
    game_.symbolCue(kCountdownSymbol, kCountdownLast, [this](Clip& c) {
        c.stop();
        initFun();
    });
}

void HorseRideLevel::bindDressedParts() {
    // Each dressed-part clip shows, on its first frame, the items recorded on the dress-up
    // level; the copies leave the title screen's horse as the art shows it.
    struct Part {
        const char* child;
        int HorseGame::*value;
    };
    struct Dressed {
        const char* symbol;
        bool onTitleToo;
        std::vector<Part> parts;
    };
    const Part mane{"hairMc1", &HorseGame::hairNo};
    const Part neck1{"neckMc1", &HorseGame::headNo};
    const Part neck2{"neckMc2", &HorseGame::headNo};
    const Part head{"hairClip2", &HorseGame::hairNo2};
    const Part tail{"tailMc", &HorseGame::tailNo};
    const Part leg1{"legClip1", &HorseGame::legNo};
    const Part leg2{"legClip2", &HorseGame::legNo};
    const std::vector<Dressed> clips{
        {"Group1_667", true, {mane}},
        {"Group1copy7_31", false, {mane}},
        {"Group4_668", true, {neck1, neck2, head}},
        {"Group4copy3_49", false, {neck1, neck2, head}},
        // Crossed: child 1 shows the saddle, child 2 the pad.
        {"Group5copy2_547",
         true,
         {{"seatMc1", &HorseGame::seatNo2}, {"seatMc2", &HorseGame::seatNo1}}},
        {"Layer13copy2_751", true, {tail}},
        {"Layer13copy_23", false, {tail}},
        {"Layer27_665", true, {leg1}},
        {"Layer27copy3_11", false, {leg1}},
        {"Layer29_666", true, {leg2}},
        {"Layer29copy3_21", false, {leg2}},
    };
    for (const Dressed& d : clips)
        game_.symbolCue(d.symbol, 1, [this, d](Clip& c) {
            if (!d.onTitleToo && game_.screen() == HorseGame::kTitle) return;
            for (const Part& p : d.parts)
                if (Clip* child = game_.findIn<Clip>(&c, p.child))
                    child->gotoAndStop(game_.*(p.value));
        });
}

}  // namespace pc
