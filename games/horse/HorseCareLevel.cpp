/*
 * Prepares the care screen and supplies the moves its steps share: finding clips, playing sounds,
 * changing the tool cursor, and flying the icon and instruction in and out. setup() resets
 * counters and elements, starts the intro chain, then binds the three pointer handlers. From there
 * a step hands control to a later one through after(), which ties the delay to this screen. Clip
 * lookups may come back null, and the helpers then skip that element.
 */
#include "games/horse/HorseCareLevel.h"

#include <cmath>

#include "engine/display/Clip.h"
#include "games/horse/HorseCareFrames.h"
#include "games/horse/HorseGame.h"
#include "shell/controls/Controls.h"
#include "shell/toolkit/HintArrow.h"
#include "shell/toolkit/StepChain.h"

namespace pc {

using namespace horsecare;

// Inside the members, kScreen is the class's own constant, which hides the one from horsecare;
// both must keep naming the same screen.
HorseCareLevel::HorseCareLevel(HorseGame& game) : game_(game), rules_(game, kScreen) {
    bindCues();
}

int HorseCareLevel::dreamPicture(double r) {
    // r = 0.3 gives floor(2.7) = 2 and r = 0.9 gives floor(5.1) = 5; r below 0.125 gives 1, which
    // the next line raises to 2.
    const int p = static_cast<int>(std::floor(4 * r + 1 + 0.5));
    return p < 2 ? 2 : p;
}

bool HorseCareLevel::onLevel() const {
    return rules_.onScreen();
}

void HorseCareLevel::after(double ms, void (HorseCareLevel::*step)()) {
    // The lambda holds a bare this, so the level must outlive its pending steps.
    StepChain(game_, kScreen).after(ms, [this, step] { (this->*step)(); });
}

// ---- lookups ----

Clip* HorseCareLevel::clip(const std::string& name) const {
    return game_.find<Clip>(name);
}

Clip* HorseCareLevel::horsePart(const std::string& name) const {
    // Only horseClip itself is kept; the part is searched for inside it at each call.
    return game_.findIn<Clip>(kept_.horse.get([this] { return clip("horseClip"); }), name);
}

Clip* HorseCareLevel::hoofPart(const std::string& name) const {
    return game_.findIn<Clip>(kept_.zoom.get([this] { return clip("zoomHoofMc"); }), name);
}

DisplayObject* HorseCareLevel::arrowTarget() const {
    // Two kept lookups are nested: the outer one holds the hit area, the inner one the arrow it is
    // searched in.
    return kept_.arrowTarget.get([this] {
        Clip* arrow = kept_.arrow.get([this] { return game_.lookup<Clip>("arrowMc"); });
        return arrow ? arrow->findDescendantAs<DisplayObject>("hitClip") : nullptr;
    });
}

Clip* HorseCareLevel::loader() const {
    return kept_.loader.get([this] {
        Clip* bar = kept_.bar.get([this] { return game_.lookup<Clip>("barMc"); });
        return bar ? bar->findDescendantAs<Clip>("loaderClip") : nullptr;
    });
}

Clip* HorseCareLevel::toolPart() const {
    return kept_.toolPart.get([this] {
        Clip* drag = kept_.drag.get([this] { return game_.lookup<Clip>("dragMc"); });
        return drag ? drag->findDescendantAs<Clip>("ss") : nullptr;
    });
}

std::optional<ToolCursor> HorseCareLevel::cursor() const {
    // The clip is kept but the ToolCursor around it is built anew at each call; without dragMc
    // callers get an empty optional and must test it.
    Clip* drag = kept_.drag.get([this] { return game_.lookup<Clip>("dragMc"); });
    if (!drag) return std::nullopt;
    return ToolCursor(game_, *drag, "hitMc", std::nullopt);
}

// ---- shared helpers ----

void HorseCareLevel::play(const std::string& player) {
    game_.bank().play(player);
}

void HorseCareLevel::stopSlot(const std::string& slot) {
    game_.bank().stopSlot(slot);
}

void HorseCareLevel::startLoop(const std::string& player, const std::string& slot) {
    stopSlot(slot);
    play(player);
}

void HorseCareLevel::stopLoops() {
    for (const char* slot : {"showersoundChannel", "dryersoundChannel", "timesoundChannel"})
        stopSlot(slot);
}

void HorseCareLevel::step(Clip* c) {
    // Accepting null lets callers pass a lookup's result straight in.
    if (c) c->nextFrame();
}

void HorseCareLevel::toolInHand(int frame) {
    if (auto c = cursor()) c->pickUp(frame);
}

void HorseCareLevel::handEmpty() {
    game_.handEmpty();
}

void HorseCareLevel::setArrow(int frame, bool tapHint) {
    if (Clip* arrow = clip("arrowMc"))
        HintArrow::show(game_, *arrow, frame, tapHint ? "hitClip" : "");
}

void HorseCareLevel::iconIn(int frame) {
    play("iconsound");
    if (Clip* icon = clip("iconMc1")) {
        // The frame is set before the flight starts, so the icon comes in already showing its new
        // picture.
        icon->gotoAndStop(frame);
        game_.transition(*icon, TransitionParams::fly(TransitionDir::in, 4));
    }
}

void HorseCareLevel::showInstruction(int instFrame, int barFrame) {
    play("iconsound1");
    if (Clip* inst = clip("instMc")) {
        inst->gotoAndStop(instFrame);
        game_.transition(*inst, TransitionParams::fly(TransitionDir::in, 2));
    }
    if (Clip* bar = clip("barMc")) {
        bar->gotoAndStop(barFrame);
        game_.transition(*bar, TransitionParams::fly(TransitionDir::in, 2));
    }
}

void HorseCareLevel::hideInstruction() {
    for (const char* name : {"instMc", "barMc"})
        if (Clip* c = clip(name); c && c->visible())
            game_.transition(*c, TransitionParams::fly(TransitionDir::out, 2));
}

void HorseCareLevel::offer(const std::string& tool) {
    if (Clip* t = clip(tool)) {
        // Taps and frame 2 go together here; closeTool() undoes both with frame 1 and taps off.
        t->setTakesTaps(true);
        t->gotoAndStop(2);
    }
}

void HorseCareLevel::closeTool(const std::string& tool, void (HorseCareLevel::*next)()) {
    if (Clip* t = clip(tool)) {
        t->gotoAndStop(1);
        t->setTakesTaps(false);
    }
    handEmpty();
    hideInstruction();
    // The next step comes a second after the closing begins, and is dropped if the game has left
    // the screen by then.
    after(1000, next);
}

// ---- entry ----

void HorseCareLevel::setup() {
    game_.rootClip().stop();
    for (const char* name : {"zoomHoofMc", "dummyHorse", "modelMc", "finalMc"})
        if (auto* e = game_.find<DisplayObject>(name)) e->setVisible(false);
    if (Clip* panel = clip("finalMc"))
        Controls::arm(game_.findIn<DisplayObject>(panel, "nextBut"), &game_.hover());
    Controls::arm(game_.find<DisplayObject>("menuBut1"), &game_.hover());
    play("horsesound");
    game_.bank().bg2soundChannel();
    for (const char* name : {"iconMc1", "roundClip", "barMc", "dreamMc", "instMc"})
        if (Clip* c = clip(name)) c->gotoAndStop("end");
    // The level object lives on between visits, so counts from an earlier one would otherwise
    // carry over and pick the wrong activity.
    dreamCount = showerCount = brushCount = clockCount = 0;
    if (Clip* mane = horsePart("hairAnim")) mane->setVisible(false);
    // Covers toolClip1 to toolClip5 and bathingTool1 to bathingTool5, passing over names that are
    // not found. Each tool ignores taps until offer() turns them on.
    for (const char* prefix : {"toolClip", "bathingTool"})
        for (int n = 1; n <= 5; ++n)
            if (Clip* t = clip(prefix + std::to_string(n))) {
                Controls::arm(*t, &game_.hover());
                t->setTakesTaps(false);
            }
    // The closing screws and the correct hoof piece start hidden inside the zoomed hoof,
    // separately from zoomHoofMc, so showing that clip does not reveal them.
    for (int n = 1; n <= 4; ++n)
        if (Clip* s = hoofPart("screwcloseAnim" + std::to_string(n))) s->setVisible(false);
    if (Clip* piece = hoofPart("correctHoof")) piece->setVisible(false);
    Controls::arm(clip("iconMc1"), &game_.hover());

    // Entered from another screen the elements are new; these matter only when the set-up
    // runs again on the screen already shown.
    handEmpty();
    // Shower, dryer and clock loops play on their own slots and would otherwise sound on into the
    // restarted intro.
    stopLoops();

    // Must follow the resets above, since the intro begins from zeroed counts and an empty hand.
    startFunc1();
    rules_.start({{events::pointerDown, [this](Event& e) { downFun1(e); }},
                  {events::pointerUp, [this](Event& e) { upFun1(e); }},
                  {events::pointerMove, [this](Event& e) { movefun1(e); }}});
}

}  // namespace pc
