/*
 * Resets the care screen at every entry and gives the level's other parts their shared helpers for
 * wishes, toys, tools and the carried thing. After set-up the level moves by timed steps, by
 * pointer events and by cues at the ends of animations. What the player carries is kept as the
 * frame of dragMc: a pick-up sets it, and a release reads it to choose the action. Helpers that
 * look up a clip do nothing with it when it is absent.
 */
#include "games/lion/LionCareLevel.h"

#include <cmath>

#include "engine/display/Clip.h"
#include "games/lion/LionCareFrames.h"
#include "games/lion/LionGame.h"
#include "shell/controls/Controls.h"
#include "shell/toolkit/StepChain.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

using namespace lioncare;

LionCareLevel::LionCareLevel(LionGame& game) : game_(game), rules_(game, kScreen) {
    bindCues();
}

// Adding a half before rounding down sends halves up: 2.49 gives 2, 2.5 gives 3. Draws from 1 up
// to 5 give 1 to 5, with 1 and 5 each covering half as wide a range as the others.
int LionCareLevel::daydreamFrame(double r) {
    return static_cast<int>(std::floor(r + 0.5));
}

bool LionCareLevel::onLevel() const {
    return rules_.onScreen();
}

// The step is captured by value but the level by pointer, so the level must outlive its pending
// steps.
void LionCareLevel::after(double ms, void (LionCareLevel::*step)()) {
    StepChain(game_, kScreen).after(ms, [this, step] { (this->*step)(); });
}

Clip* LionCareLevel::clip(const std::string& name) const {
    return game_.find<Clip>(name);
}
Clip* LionCareLevel::toy(int n) const {
    return clip("toyMc" + std::to_string(n));
}
Clip* LionCareLevel::tool(int n) const {
    return clip("toolMc" + std::to_string(n));
}

// The drop target belongs to the hint arrow, not to the cub. Without an arrow or its hitClip this
// is null, which putDown treats as a miss.
DisplayObject* LionCareLevel::arrowTarget() const {
    Clip* arrow = game_.lookup<Clip>("arrowMc");
    return arrow ? arrow->findDescendantAs<DisplayObject>("hitClip") : nullptr;
}

// Each call wraps the same dragMc in a new object that the caller owns. The result is null when
// the clip is absent, so callers test it first.
std::unique_ptr<ToolCursor> LionCareLevel::cursor() const {
    Clip* drag = game_.lookup<Clip>("dragMc");
    return drag ? std::make_unique<ToolCursor>(game_, *drag, "hit", kParkX) : nullptr;
}

void LionCareLevel::play(const std::string& player) {
    game_.bank().play(player);
}
void LionCareLevel::stopSlot(const std::string& slot) {
    game_.bank().stopSlot(slot);
}

void LionCareLevel::setArrow(int frame) {
    if (Clip* a = clip("arrowMc")) a->gotoAndStop(frame);
}

void LionCareLevel::setLion(int frame) {
    if (Clip* l = clip("lionMc")) l->gotoAndStop(frame);
}

void LionCareLevel::lionFliesIn(int startPoint) {
    if (Clip* l = clip("lionMc")) {
        l->gotoAndStop(1);
        game_.transition(*l, TransitionParams::fly(TransitionDir::in, startPoint));
    }
}

// Makes a thing ready to be picked up. Frame 0 means keep the picture it already shows.
void LionCareLevel::waitFor(Clip* thing, int frame) {
    if (!thing) return;
    thing->setTakesTaps(true);
    if (frame) thing->gotoAndStop(frame);
}

void LionCareLevel::restThing(Clip* thing) {
    if (!thing) return;
    thing->setTakesTaps(false);
    thing->gotoAndStop(1);
}

void LionCareLevel::restToy(int n) {
    // Indexed by toy number; slot 2 is 0 because toy 2 is the food, which is carried under kFood.
    // For n = 3 the hand is emptied only if the cursor shows 48, so a different thing being
    // carried stays in hand.
    constexpr int kPlayToyCursor[] = {0, kToy1, 0, kToy3, kToy4, kToy5};
    // The range test stands before the array access and keeps the index within the table.
    if (auto c = cursor(); c && n >= 1 && n <= 5 && c->frame() == kPlayToyCursor[n]) {
        stopDragFun1();
        setArrow(1);
    }
    restThing(toy(n));
    showUsed(toy(n));
}

void LionCareLevel::showUsed(Clip* thing) {
    // A played-with toy rests on its first frame with its worn look drawn over it.
    if (!thing) return;
    if (DisplayObject* used = thing->childByName("usedMc")) used->setVisible(true);
}

void LionCareLevel::openWish(int wish) {
    play("correctsound");
    if (Clip* d = clip("dreamMc")) {
        d->gotoAndStop(wish);
        game_.transition(*d, TransitionParams::zoom(TransitionDir::in));
    }
}

void LionCareLevel::openPanelWish(int wish, int n) {
    // The bubble gets its frame before it zooms in, so it opens on the new wish. The tool is made
    // ready even if the bubble or the panel is absent.
    play("correctsound");
    Clip* d = clip("dreamMc");
    if (d) d->gotoAndStop(wish);
    play("panelsound");
    if (d) game_.transition(*d, TransitionParams::zoom(TransitionDir::in));
    if (Clip* panel = clip("panelMc"))
        game_.transition(*panel, TransitionParams::fly(TransitionDir::in, 4));
    waitFor(tool(n), 2);
}

void LionCareLevel::closeWishBubble() {
    if (Clip* d = clip("dreamMc")) game_.transition(*d, TransitionParams::zoom(TransitionDir::out));
}

// ---- entry: the reset, the cub flying in and the toy reveal ----

void LionCareLevel::setup() {
    // The level object outlives its screen, so counts from an earlier visit would otherwise carry
    // over; the clock's end cue, for one, picks its next step by clockCount.
    clockCount = dreamCount = foodCount = oilCount = 0;

    for (const char* n : {"panelMc", "tyreAnim", "finalMc"})
        if (Clip* c = clip(n)) c->setVisible(false);
    for (const char* n : {"dreamMc", "dreamMc1"})
        if (Clip* c = clip(n)) c->gotoAndStop("end");
    // Armed already here, while its panel is hidden, because downFun1 ignores a target that is not
    // armed.
    if (Clip* f = clip("finalMc"))
        if (auto* next = game_.findIn<DisplayObject>(f, "nextBut1"))
            Controls::arm(*next, &game_.hover());

    // The screen is rebuilt when entered from another screen; these resets matter only when
    // the set-up runs again on the screen already shown.
    if (auto c = cursor()) c->release();
    // These slots can hold sounds that were still running when the set-up was started again.
    for (const char* slot : {"dryersoundChannel", "timesoundChannel", "ridesoundChannel"})
        stopSlot(slot);
    setArrow(1);
    for (const char* n : {"clockMc", "oilMc1", "oilMc2", "tyreAnim"})
        if (Clip* c = clip(n)) c->gotoAndStop(1);
    if (Clip* l = clip("lionMc")) l->setVisible(true);
    setLion(1);

    play("fallsound");
    if (Clip* l = clip("lionMc")) game_.transition(*l, TransitionParams::fly(TransitionDir::in, 4));

    // Toys start hidden and without taps. The reveal clip's cues zoom them in one by one, and
    // waitFor turns a toy's taps on when its turn comes.
    for (int n = 1; n <= 7; ++n)
        if (Clip* t = toy(n)) {
            Controls::arm(*t, &game_.hover());
            t->setTakesTaps(false);
            t->gotoAndStop(1);
            t->setVisible(false);
        }
    // Tools are not hidden one by one, since they wait on the panel hidden above.
    for (int n = 1; n <= 3; ++n)
        if (Clip* t = tool(n)) {
            Controls::arm(*t, &game_.hover());
            t->setTakesTaps(false);
            t->gotoAndStop(1);
        }
    // The toy reveal is the screen's unnamed clip; it plays from frame 1 at every entry.
    if (auto* screen = game_.lookup<Clip>("careScreen"))
        for (auto& child : screen->children())
            if (auto* c = dynamic_cast<Clip*>(child.get());
                c && c->symbol().name == "LionCareReveal" && c->currentFrame() != 1)
                c->gotoAndPlay(1);

    // The two seconds leave time for the cub's arrival before the chain of wishes begins.
    after(2000, &LionCareLevel::startFun1);

    // Listening starts last, when the cursor, toys and tools are already reset. The next button
    // stops these rules before it leaves the screen.
    rules_.start({{events::pointerDown, [this](Event& e) { downFun1(e); }},
                  {events::pointerUp, [this](Event& e) { upFun1(e); }}});
}

}  // namespace pc
