#include "games/horse/HorseCareLevel.h"

#include "games/horse/HorseGame.h"
#include "shell/controls/Controls.h"
#include "shell/toolkit/HintArrow.h"
#include "shell/toolkit/StepChain.h"

namespace pc {

HorseCareLevel::HorseCareLevel(HorseGame& game) : game_(game), rules_(game, kScreen) {}

void HorseCareLevel::after(double ms, void (HorseCareLevel::*step)()) {
    StepChain(game_, kScreen).after(ms, [this, step] { (this->*step)(); });
}

void HorseCareLevel::setup() {
    game_.rootClip().stop();
    for (const char* name : {"zoomHoofMc", "dummyHorse", "modelMc", "finalMc"})
        if (auto* e = game_.lookup<DisplayObject>(name)) e->setVisible(false);
    if (Clip* panel = game_.lookup<Clip>("finalMc"))
        Controls::arm(game_.findIn<DisplayObject>(panel, "nextBut"), &game_.hover());
    Controls::arm(game_.find<DisplayObject>("menuBut1"), &game_.hover());
    game_.bank().play("horsesound");
    game_.bank().bg2soundChannel();
    // The care level (hoof work, dreams, bath, grooming and the leg) resets its clips,
    // counters and tools here once its art exists; the intro below opens the hoof work.
    startFunc1();
    rules_.start({{events::pointerDown, [this](Event& e) { downFun1(e); }},
                  {events::pointerUp, [this](Event& e) { upFun1(e); }},
                  {events::pointerMove, [this](Event& e) { movefun1(e); }}});
}

void HorseCareLevel::startFunc1() {
    if (auto* horse = game_.lookup<DisplayObject>("horseClip"))
        game_.transition(*horse, TransitionParams::fly(TransitionDir::in, 6));
    if (auto* panel = game_.lookup<DisplayObject>("panelClip"))
        game_.transition(*panel,
                         TransitionParams::fly(TransitionDir::in, 2, 1.5, easing::bounceOut));
    if (auto* model = game_.lookup<DisplayObject>("modelMc"))
        game_.transition(*model, TransitionParams::fly(TransitionDir::in, 6, 2, easing::bounceOut));
    after(1000, &HorseCareLevel::startFunc01);
}

void HorseCareLevel::startFunc01() {
    if (Clip* dream = game_.lookup<Clip>("dreamMc")) {
        dream->gotoAndStop(1);
        game_.transition(*dream, TransitionParams::zoom(TransitionDir::in));
    }
    after(3000, &HorseCareLevel::startFunc02);
}

void HorseCareLevel::startFunc02() {
    if (auto* model = game_.lookup<DisplayObject>("modelMc"))
        game_.transition(*model,
                         TransitionParams::fly(TransitionDir::out, 6, 1, easing::bounceOut));
    if (auto* dream = game_.lookup<DisplayObject>("dreamMc"))
        game_.transition(*dream, TransitionParams::zoom(TransitionDir::out));
    after(1000, &HorseCareLevel::startFunc03);
}

void HorseCareLevel::startFunc03() {
    // The first hint of the hoof work: tap to open the close-up.
    if (Clip* arrow = game_.lookup<Clip>("arrowMc")) HintArrow::show(game_, *arrow, 2, "hitClip");
}

void HorseCareLevel::downFun1(Event& e) {
    if (Controls::armedTarget(e, "menuBut1")) {
        game_.bank().clicksound();
        game_.handEmpty();
        for (const char* slot : {"showersoundChannel", "dryersoundChannel", "timesoundChannel"})
            game_.bank().stopSlot(slot);
        game_.backToMap(rules_);
    } else if (Controls::armedTarget(e, "nextBut")) {
        game_.bank().clicksound();
        game_.selectNo1 = 1;
        game_.backToMap(rules_);
    }
    // Taps on the care level's tools and hints are handled here once they exist.
}

// Drops of the care level's tools land here.
void HorseCareLevel::upFun1(Event&) {}

// Rubbing with the care level's tools happens here.
void HorseCareLevel::movefun1(Event&) {}

}  // namespace pc
