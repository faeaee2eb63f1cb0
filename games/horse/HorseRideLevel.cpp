#include "games/horse/HorseRideLevel.h"

#include "engine/display/Clip.h"
#include "engine/display/TextField.h"
#include "games/horse/HorseGame.h"
#include "games/horse/HorseRideFrames.h"
#include "shell/controls/Controls.h"
#include "shell/toolkit/StepChain.h"

namespace pc {

using namespace horseride;

HorseRideLevel::HorseRideLevel(HorseGame& game) : game_(game), rules_(game, kScreen) {
    bindCues();
    bindDressedParts();
}

bool HorseRideLevel::onLevel() const {
    return rules_.onScreen();
}

void HorseRideLevel::after(double ms, void (HorseRideLevel::*step)()) {
    StepChain(game_, kScreen).after(ms, [this, step] { (this->*step)(); });
}

Clip* HorseRideLevel::clip(const std::string& name) const {
    return game_.find<Clip>(name);
}

Clip* HorseRideLevel::horse() const {
    return clip(kHorse);
}

Clip* HorseRideLevel::trackHorse() const {
    return game_.findIn<Clip>(clip(kTrack), kTrackHorse);
}

void HorseRideLevel::play(const std::string& player) {
    game_.bank().play(player);
}

void HorseRideLevel::stopGallop() {
    game_.bank().stopSlot("runsoundChannel");
}

void HorseRideLevel::setSpeeds(int bg, int horse) {
    bgSpeed = bg;
    horseSpeed = horse;
}

void HorseRideLevel::speedFun() {
    setSpeeds(kRun.bg, kRun.horse);
}

void HorseRideLevel::speedFun01() {
    setSpeeds(kJump.bg, kJump.horse);
}

void HorseRideLevel::setTrackAnim(int frame) {
    if (Clip* anim = game_.findIn<Clip>(trackHorse(), kTrackAnim)) anim->gotoAndStop(frame);
}

void HorseRideLevel::writeNumber(DisplayObject* holder, const char* name, int value, double size) {
    auto* slot = game_.findIn<Container>(holder, kScoreSlot);
    if (!slot) return;
    auto* text = dynamic_cast<TextField*>(slot->childByName(name));
    if (!text) {
        // The slot's own bounds are the box the number is centred in.
        Rect box = slot->localBounds();
        auto field = std::make_shared<TextField>();
        field->setName(name);
        field->setSize(size);
        field->setWidth(box.w);
        field->setAlign(TextField::Align::Centre);
        field->setX(box.x);
        field->setY(box.y + box.h / 2 - size * 0.6);
        field->setTakesTaps(false);
        text = field.get();
        slot->addChild(field);
    }
    text->setText(std::to_string(value));
}

// ---- entry ----

void HorseRideLevel::setup() {
    game_.rootClip().stop();
    // A run of an earlier visit must not go on into this one: its generator, its tick and
    // its pointer rule end here (its delayed steps end with the set-up).
    stopGenerator();
    if (tick_) tick_->cancel();
    rules_.stop();

    bgSpeed = horseSpeed = 0;
    scoreCount = 0;
    objectBool = 1;
    gameEnd = 0;
    horseBool = 1;
    objArr_.assign(1, RunObject{});
    ptArr_.assign(1, RunObject{});
    game_.bank().bg3soundChannel();

    if (Clip* banner = clip(kBanner)) banner->setVisible(false);
    attacked_ = false;

    // The screen is rebuilt when entered from another screen; these resets matter only when
    // the set-up runs again on the screen already shown.
    stopGallop();
    if (Clip* layer = clip(kLayer)) layer->removeAllChildren();
    if (Clip* h = horse()) {
        h->gotoAndStop(kRest);
        // An instant slide also ends a slide of the earlier visit still under way.
        game_.slide(*h, {{TweenProp::x, kHorseStartX}}, 0);
    }
    if (Clip* bg = clip(kBackdrop)) {
        bg->setX(0);
        bg->setSmoothMotion(true);  // scrolls every tick: drawn between ticks in the window
    }
    if (Clip* track = trackHorse()) track->gotoAndStop(1);
    setTrackAnim(kTrackRest);
    if (Clip* count = clip(kCountdown)) count->gotoAndStop(1);
    writeNumber(clip(kScoreBoard), kScoreText, 0, 30);

    Clip* panel = clip(kPanel);
    if (panel) {
        panel->setVisible(false);
        panel->gotoAndStop(kIntroPanel);
    }
    auto* next = game_.findIn<DisplayObject>(panel, kIntroButton);
    if (next) Controls::arm(*next, &game_.hover());

    play("giftsound");
    if (panel) game_.transition(*panel, TransitionParams::fly(TransitionDir::in, 2));
    if (Clip* board = clip(kScoreBoard))
        game_.transition(*board, TransitionParams::fly(TransitionDir::in, 2));

    if (next)
        introClick_ = game_.listenOnScreen(*next, events::tap, [this](Event&) { finishFunc1(); });
}

// ---- intro and countdown ----

void HorseRideLevel::finishFunc1() {
    play("clicksound");
    if (introClick_) introClick_->cancel();
    if (Clip* panel = clip(kPanel))
        game_.transition(*panel, TransitionParams::fly(TransitionDir::out, 2));
    after(kCountdownDelay, &HorseRideLevel::initFun1);
}

void HorseRideLevel::initFun1() {
    if (Clip* count = clip(kCountdown)) count->gotoAndPlay(2);
}

// ---- the start and the jump ----

void HorseRideLevel::initFun() {
    if (horseBool) {
        horseBool = 0;
        if (Clip* h = horse()) {
            h->gotoAndStop(kRunning);
            game_.slide(*h, {{TweenProp::x, kHorseRunX}}, {6, easing::strongOut});
        }
    }
    rules_.start({{events::pointerDown, [this](Event& e) { clickFun(e); }}});
    // After the running pose's cue: the run starts slow.
    setSpeeds(kStart.bg, kStart.horse);
    startGenerator(kFirstPeriod);
    if (tick_) tick_->cancel();
    tick_ = game_.ownForScreen(game_.onTick([this] { eventFun(); }));
    after(kFullSpeedDelay, &HorseRideLevel::speedFun);
}

void HorseRideLevel::clickFun(Event&) {
    Clip* h = horse();
    if (!h || h->currentFrame() != kRunning) return;
    h->gotoAndStop(kJumping);
    stopGallop();
}

}  // namespace pc
