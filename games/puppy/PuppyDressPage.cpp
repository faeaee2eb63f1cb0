#include "games/puppy/PuppyDressPage.h"

#include "games/puppy/PuppyGame.h"
#include "shell/controls/Controls.h"
#include "shell/toolkit/StepChain.h"

namespace pc {

namespace {

// Where the puppy, the panels and the next button wait before they slide in, and where they
// slide to.
constexpr double kPuppyParkX = 1100, kPuppyX = 210;
constexpr double kNextParkY = 600, kNextY = 440;
constexpr double kDecoParkX = 1000, kDecoX = 715;
constexpr double kSetsParkX = -200, kSetsX = 100;
const SlideParams kSlideIn{0.5, easing::quadOut};

}  // namespace

PuppyDressPage::PuppyDressPage(PuppyGame& game) : game_(game), rules_(game, kScreen) {}

void PuppyDressPage::setup() {
    game_.startActivity(&SoundBank::bg1soundChannel);
    if (auto* puppy = game_.find<DisplayObject>("puppyMc")) puppy->setX(kPuppyParkX);
    if (auto* deco = game_.lookup<Clip>("panneldecoMc")) {
        deco->setX(kDecoParkX);
        deco->gotoAndStop(1);
    }
    if (auto* sets = game_.lookup<DisplayObject>("panneldecoMc1")) sets->setX(kSetsParkX);
    if (auto* drag = game_.lookup<DisplayObject>("dragMc")) drag->setVisible(true);
    if (auto* next = game_.find<DisplayObject>("nextBut")) next->setY(kNextParkY);
    Controls::arm(game_.find<DisplayObject>("menuBut002"), &game_.hover());
    Controls::arm(game_.find<DisplayObject>("nextBut"), &game_.hover());
    // The wardrobe (six kinds of clothing, their panels and the drops on the puppy) is set up
    // here once its art exists: every wardrobe clip on "end", the category buttons armed.
    StepChain(game_, kScreen).after(500, [this] { dressupFunc_01(); });
    rules_.start({{events::tap, [this](Event& e) { clickFunc1(e); }},
                  {events::pointerDown, [this](Event& e) { downFunc1(e); }},
                  {events::pointerUp, [this](Event& e) { upFunc1(e); }}});
}

void PuppyDressPage::dressupFunc_01() {
    game_.bank().appearsound();
    if (auto* puppy = game_.find<DisplayObject>("puppyMc"))
        game_.slide(*puppy, {{TweenProp::x, kPuppyX}}, kSlideIn);
    StepChain(game_, kScreen).after(700, [this] { dressupFunc_02(); });
}

void PuppyDressPage::dressupFunc_02() {
    game_.bank().play("appear1sound");
    if (auto* sets = game_.lookup<DisplayObject>("panneldecoMc1"))
        game_.slide(*sets, {{TweenProp::x, kSetsX}}, kSlideIn);
    if (auto* deco = game_.lookup<DisplayObject>("panneldecoMc"))
        game_.slide(*deco, {{TweenProp::x, kDecoX}}, kSlideIn);
    if (auto* next = game_.find<DisplayObject>("nextBut"))
        game_.slide(*next, {{TweenProp::y, kNextY}}, kSlideIn);
}

void PuppyDressPage::clickFunc1(Event& e) {
    if (Controls::armedTarget(e, "nextBut")) {
        game_.bank().rollsound1();
        game_.levelcount1 = 4;
        rules_.stop();
        game_.goToScreen(PuppyGame::kResult);
    } else if (Controls::armedTarget(e, "menuBut002")) {
        game_.bank().rollsound1();
        rules_.stop();
        game_.goToScreen(PuppyGame::kMap);
    }
}

// Picking up a piece of clothing starts here.
void PuppyDressPage::downFunc1(Event&) {}

// Dropping a piece of clothing on the puppy lands here.
void PuppyDressPage::upFunc1(Event&) {}

}  // namespace pc
