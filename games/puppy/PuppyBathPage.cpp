/*
 * Prepares the bath screen and holds the helpers that its steps share. The constructor binds the
 * frame cues; setup then resets and places the elements, schedules the first step and starts the
 * three pointer rules. Lookups go from the scene down through its nested clips and keep what they
 * find, and the helpers test for null before they act on a clip. Several helpers only move a clip
 * to a frame and leave the rest to the cue bound there.
 */
#include "games/puppy/PuppyBathPage.h"

#include "engine/display/Clip.h"
#include "games/puppy/PuppyBathFrames.h"
#include "games/puppy/PuppyGame.h"
#include "shell/controls/Controls.h"
#include "shell/flow/TitleScreen.h"
#include "shell/toolkit/HintArrow.h"
#include "shell/toolkit/StepChain.h"
#include "shell/toolkit/ToolCursor.h"
#include "shell/toolkit/ToolIcon.h"

namespace pc {

using namespace puppybath;

PuppyBathPage::PuppyBathPage(PuppyGame& game) : game_(game), rules_(game, kScreen) {
    bindCues();
}

bool PuppyBathPage::onScreen() const {
    return rules_.onScreen();
}

// The step comes as a member-function pointer and is called on this page. The StepChain is a
// temporary made for this one call, so nothing here has to keep it.
void PuppyBathPage::after(double ms, void (PuppyBathPage::*step)()) {
    StepChain(game_, kScreen).after(ms, [this, step] { (this->*step)(); });
}

// ---- lookups ----

Clip* PuppyBathPage::clip(const std::string& name) const {
    return game_.find<Clip>(name);
}
// The bath scene and its tub group share the name `bathmc01`: the nearest is the scene.
Clip* PuppyBathPage::scene() const {
    return kept_.scene.get([this] { return clip("bathmc01"); });
}
// Searched inside the scene on purpose: the same name looked up from the game gives the scene
// itself.
Clip* PuppyBathPage::tubGroup() const {
    return kept_.tubGroup.get([this] { return game_.findIn<Clip>(scene(), "bathmc01"); });
}
Clip* PuppyBathPage::tubPuppy() const {
    return kept_.tubPuppy.get([this] { return game_.findIn<Clip>(tubGroup(), "bathmc001"); });
}
Clip* PuppyBathPage::tubPart(const std::string& name) const {
    return game_.findIn<Clip>(tubPuppy(), name);
}
Clip* PuppyBathPage::dryPuppy() const {
    return kept_.dryPuppy.get([this] { return game_.findIn<Clip>(scene(), "bathmc011"); });
}
Clip* PuppyBathPage::dryPart(const std::string& name) const {
    return game_.findIn<Clip>(dryPuppy(), name);
}
Clip* PuppyBathPage::dryHead() const {
    return kept_.dryHead.get([this] { return dryPart("bathmc002"); });
}
Clip* PuppyBathPage::headPart(const std::string& name) const {
    return game_.findIn<Clip>(dryHead(), name);
}
Clip* PuppyBathPage::bar() const {
    return kept_.bar.get([this] { return clip("barMc"); });
}
Clip* PuppyBathPage::fill() const {
    return kept_.fill.get([this] { return game_.findIn<Clip>(bar(), "loadClip"); });
}
Clip* PuppyBathPage::arrow() const {
    return kept_.arrow.get([this] { return clip("arrow02"); });
}

DisplayObject* PuppyBathPage::arrowTarget() const {
    // Shares the kept arrow slot with arrow(), so a clip found by one serves the other while it is
    // kept. Without an arrow there is no target.
    return kept_.arrowTarget.get([this] {
        Clip* a = kept_.arrow.get([this] { return game_.lookup<Clip>("arrow02"); });
        return a ? a->findDescendantAs<DisplayObject>("hit1") : nullptr;
    });
}

// ---- shared actions ----

void PuppyBathPage::play(const std::string& player) {
    game_.bank().play(player);
}

// Ignores null, so callers can pass a lookup's result straight in.
void PuppyBathPage::setFrame(Clip* c, int frame) {
    if (c) c->gotoAndStop(frame);
}

void PuppyBathPage::comeIn(DisplayObject* element) {
    if (element) game_.transition(*element, TransitionParams::photo(TransitionDir::in, 0.5));
}

void PuppyBathPage::showInstruction(int frame) {
    Clip* text = clip("textmc");
    // The frame is set before the transition, so it is the new text that comes in.
    setFrame(text, frame);
    comeIn(text);
}

void PuppyBathPage::showArrow(int frame, const std::string& spot) {
    if (Clip* a = arrow()) HintArrow::show(game_, *a, frame, spot);
}

void PuppyBathPage::makeAvailable(const std::string& tool) {
    if (Clip* t = clip(tool)) ToolIcon::makeAvailable(*t, &game_.hover());
}

void PuppyBathPage::carry(int cursorFrame) {
    if (auto c = game_.toolCursor()) c->pickUp(cursorFrame);
}

// The cursor frame records which tool is in hand, so it must match the tool: kRubShampoo (6) goes
// with tool01, kRubSponge (7) with tool02.
void PuppyBathPage::pickUp(const std::string& tool, int cursorFrame, int arrowFrame) {
    play("rollsound1");
    if (Clip* t = clip(tool)) ToolIcon::pickUp(*t, &game_.hover());
    carry(cursorFrame);
    showArrow(arrowFrame);
}

void PuppyBathPage::releaseTool() {
    if (auto c = game_.toolCursor()) c->release();
    // Frame 1 is also the frame setup gives the arrow.
    showArrow(1);
}

// Only changes the bar's frame; the cue on kBarFill makes it fly in.
void PuppyBathPage::startFill() {
    setFrame(bar(), kBarFill);
}

void PuppyBathPage::tubEyesStop() {
    setFrame(tubPart("eye001"), kEyesFrame);
}
// Plays from the same frame that tubEyesStop holds, so stopped eyes go on without a jump.
void PuppyBathPage::tubEyesPlay() {
    if (Clip* e = tubPart("eye001")) e->gotoAndPlay(kEyesFrame);
}
void PuppyBathPage::dryEyesStop() {
    setFrame(dryPart("eye001"), kEyesFrame);
}
void PuppyBathPage::dryEyesPlay() {
    if (Clip* e = dryPart("eye001")) e->gotoAndPlay(kEyesFrame);
}

// ---- entry ----

// The screen is rebuilt when entered from another screen; these resets matter only when the
// set-up runs again on the screen already shown.
void PuppyBathPage::resetForEntry() {
    if (auto c = game_.toolCursor()) c->release();
    // Stopped by slot, so a shower or ticking left from the earlier run does not carry on into the
    // new one.
    for (const char* slot : {"showersoundChannel", "watersoundChannel"})
        game_.bank().stopSlot(slot);
    // A fade still running would go on hiding the bar after the reset.
    if (barFade_) barFade_->cancel();
    // The tenth and eleventh tools are spelt tool010 and tool011, so padding the number to two
    // digits would miss them.
    for (const char* t : {"tool01", "tool02", "tool03", "tool04", "tool05", "tool06", "tool07",
                          "tool08", "tool09", "tool010", "tool011"})
        if (Clip* c = game_.lookup<Clip>(t)) ToolIcon::reset(*c);
    if (Clip* icon = game_.lookup<Clip>("icon001")) ToolIcon::reset(*icon);
    if (Clip* d = game_.lookup<Clip>("dark01")) d->gotoAndStop(1);
}

void PuppyBathPage::setup() {
    game_.startActivity(&SoundBank::bgsoundChannel);
    resetForEntry();

    // These are fixed positions, not offsets, so running the set-up twice gives the same layout.
    if (Clip* f = clip("finalMc")) f->setX(1200);
    if (Clip* i = clip("icon001")) i->setY(-200);
    TitleScreen::playFromFrame2(game_, "maskAnim");

    if (Clip* s = scene()) {
        s->setX(400);
        s->setY(240);
        s->setScaleX(1);
        s->setScaleY(1);
    }
    setFrame(bar(), kBarRest);
    setFrame(arrow(), 1);

    // The hair exhair01 is hidden on its own as well as through the dry puppy, so showing the
    // puppy later does not bring the hair back with it.
    for (Clip* c : {tubPuppy(), dryPart("exhair01"), dryPuppy(), clip("tool01"), clip("tool02"),
                    clip("tool03"), clip("tool04"), clip("obj001"), clip("obj002")})
        if (c) c->setVisible(false);

    Controls::arm(game_.find<DisplayObject>("menuBut01"), &game_.hover());
    if (Clip* panel = clip("finalMc"))
        Controls::arm(game_.findIn<DisplayObject>(panel, "nextBut"), &game_.hover());

    // The first step waits 500 ms, while the pointer rules below are started without that wait.
    after(500, &PuppyBathPage::feedFunc_1);
    rules_.start({{events::pointerDown, [this](Event& e) { clickFunc3(e); }},
                  {events::pointerUp, [this](Event& e) { clickFunc31(e); }},
                  {events::pointerMove, [this](Event& e) { moveFun31(e); }}});
}

}  // namespace pc
