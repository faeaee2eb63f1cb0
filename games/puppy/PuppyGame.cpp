#include "games/puppy/PuppyGame.h"

#include "shell/controls/Controls.h"
#include "shell/flow/Preloader.h"
#include "shell/flow/TitleScreens.h"
#include "shell/toolkit/CornerControls.h"
#include "shell/toolkit/StepChain.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

namespace {

constexpr const char* kTitle = "startpage";
constexpr const char* kMap = "selectpage";
constexpr const char* kBath = "page1";
constexpr const char* kGroom = "page2";
constexpr const char* kDress = "page3";
constexpr const char* kResult = "endpage";
// The picture the result screen shows, saves and prints.
constexpr const char* kPicture = "finalBg";

// "page3": where the puppy and the next button wait before they slide in.
constexpr double kPuppyParkX = 1100, kPuppyX = 210;
constexpr double kNextParkY = 600, kNextY = 440;
constexpr double kDecoParkX = 1000, kDecoX = 715;
constexpr double kSetsParkX = -200, kSetsX = 100;

}  // namespace

PuppyGame::PuppyGame(ModuleEnv env)
    : GameRoot(std::move(env), "PuppyGame"),
      bank_(*this, SoundBankTable::puppy()),
      hover_(*this, bank_, false),
      map_(*this, bank_),
      links_(*this, moduleAddress(), true),
      moreGames_(links_),
      studioLogo_(links_),
      emptyLink_(links_),
      result_(ports().picture, ports().saveDialog, ports().print) {
    field("levelcount1", levelcount1);
    setup("preloader", [this] { preloaderSetup(); });
    setup(kTitle, [this] { titleSetup(); });
    setup(kMap, [this] { mapSetup(); });
    setup(kBath, [this] { setupPage1(); });
    setup(kGroom, [this] { setupPage2(); });
    setup(kDress, [this] { setupPage3(); });
    setup(kResult, [this] { endSetup(); });
    // The title's gift: its frame 2 (the bow bursting) plays the gift sound.
    symbolCue("PuppyGift", 2, [this](Clip&) { bank_.play("giftsound"); });
    moreGames_.attach(*this);
    studioLogo_.attach(*this);
    emptyLink_.attach(*this);
}

// ---- preloader, title, map ----

void PuppyGame::preloaderSetup() {
    Preloader::setup(*this, kGameName, kTitle);
}

void PuppyGame::titleSetup() {
    TitleHooks hooks;
    hooks.clearProgress = [this] { levelcount1 = 0; };
    hooks.playbutfunc = [this] { playbutfunc(); };
    TitleScreens::puppy(*this, bank_, hover_, hooks);
}

void PuppyGame::playbutfunc() {
    bank_.rollsound1();
    goToScreen(kMap);
}

void PuppyGame::mapSetup() {
    rootClip().stop();
    map_.setup(levelcount1);
}

// ---- shared parts of the activity screens ----

void PuppyGame::activityStart(void (SoundBank::*music)()) {
    rootClip().stop();
    (bank_.*music)();
    if (Clip* text = lookup<Clip>("textmc")) text->gotoAndStop(2);
    for (const char* name : {"snd_mc", "snd_mc1"})
        if (auto* t = find<DisplayObject>(name)) {
            t->setVisible(true);
            t->setX(std::string(name) == "snd_mc" ? 35 : 100);
        }
}

void PuppyGame::armButton(const std::string& name) {
    if (auto* b = find<DisplayObject>(name)) Controls::arm(*b, &hover_);
}

void PuppyGame::armButtonIn(const std::string& parent, const std::string& name) {
    // The closing panels come with the activities' art; until then there is nothing to arm.
    auto* panel = lookup<Clip>(parent);
    if (!panel) return;
    if (auto* b = findIn<DisplayObject>(panel, name)) Controls::arm(*b, &hover_);
}

void PuppyGame::addRules(const std::string& type1, Listener fn1, const std::string& type2,
                         Listener fn2, const std::string& type3, Listener fn3) {
    removeRules();
    rules_.push_back(ownForScreen(listenStage(type1, std::move(fn1))));
    rules_.push_back(ownForScreen(listenStage(type2, std::move(fn2))));
    rules_.push_back(ownForScreen(listenStage(type3, std::move(fn3))));
}

void PuppyGame::removeRules() {
    for (auto& h : rules_)
        if (h) h->cancel();
    rules_.clear();
}

bool PuppyGame::armedTarget(const Event& e, const std::string& name) {
    return e.target && e.target->name() == name && e.target->armed();
}

void PuppyGame::corners(const std::vector<std::string>& controls) {
    cornerControls(*this, lookup<Clip>("dragMc"), "hitMc", controls, {1});
}

void PuppyGame::leaveBathOrGroom() {
    bank_.rollsound1();
    if (Clip* drag = lookup<Clip>("dragMc")) {
        ToolCursor cursor(*this, *drag, "hitMc", kParkX);
        cursor.stopFollowing();
        drag->gotoAndStop(1);
    }
    ports().system.setPointerVisible(true);
    for (const char* slot : {"mixersoundChannel", "showersoundChannel", "watersoundChannel"})
        bank_.stopSlot(slot);
    removeRules();
    goToScreen(kMap);
}

// ---- "page1": the bath ----

void PuppyGame::setupPage1() {
    activityStart(&SoundBank::bgsoundChannel);
    if (Clip* mask = find<Clip>("maskAnim")) mask->gotoAndPlay(2);
    armButton("menuBut01");
    armButtonIn("finalMc", "nextBut");
    addRules(
        events::pointerDown, [this](Event& e) { clickFunc3(e); },  //
        events::pointerUp, [this](Event& e) { clickFunc31(e); },   //
        events::pointerMove, [this](Event& e) { moveFun31(e); });
    // The bath itself (the tub, the tools, the drying and the closing panel) is staged here
    // once its art exists: its first step is due 500 ms after entry.
}

void PuppyGame::clickFunc3(Event& e) {
    if (screen() != kBath) return;
    if (armedTarget(e, "menuBut01")) {
        leaveBathOrGroom();
    } else if (armedTarget(e, "nextBut")) {
        bank_.rollsound1();
        removeRules();
        goToScreen(kMap);
    }
}

// Drops of the bath's tools land here.
void PuppyGame::clickFunc31(Event&) {}

void PuppyGame::moveFun31(Event&) {
    if (screen() != kBath) return;
    // The bath's rubbing comes first, then the corner controls.
    corners({"menuBut01", "snd_mc1", "snd_mc"});
}

// ---- "page2": grooming ----

void PuppyGame::setupPage2() {
    activityStart(&SoundBank::bgsoundChannel);
    if (Clip* mask = find<Clip>("maskAnim")) mask->gotoAndPlay(2);
    armButton("menuBut02");
    addRules(
        events::pointerDown, [this](Event& e) { downfun2(e); },  //
        events::pointerUp, [this](Event& e) { upfun2(e); },      //
        events::pointerMove, [this](Event& e) { moveFun3(e); });
    armButtonIn("finalMc1", "nextBut");
    // The grooming (foam, spray, haircut, coat and the nails) is staged here once its art
    // exists: its first step is due 500 ms after entry.
}

void PuppyGame::downfun2(Event& e) {
    if (screen() != kGroom) return;
    if (armedTarget(e, "menuBut02")) {
        leaveBathOrGroom();
    } else if (armedTarget(e, "nextBut")) {
        bank_.rollsound1();
        removeRules();
        goToScreen(kMap);
    }
}

// Drops of the grooming tools land here.
void PuppyGame::upfun2(Event&) {}

void PuppyGame::moveFun3(Event&) {
    if (screen() != kGroom) return;
    // The corner controls come first, then the grooming's rubbing.
    corners({"snd_mc", "snd_mc1", "menuBut02"});
}

// ---- "page3": dress-up ----

void PuppyGame::setupPage3() {
    activityStart(&SoundBank::bg1soundChannel);
    if (auto* puppy = find<DisplayObject>("puppyMc")) puppy->setX(kPuppyParkX);
    if (auto* deco = lookup<Clip>("panneldecoMc")) {
        deco->setX(kDecoParkX);
        deco->gotoAndStop(1);
    }
    if (auto* sets = lookup<DisplayObject>("panneldecoMc1")) sets->setX(kSetsParkX);
    if (auto* drag = lookup<DisplayObject>("dragMc")) drag->setVisible(true);
    if (auto* next = find<DisplayObject>("nextBut")) next->setY(kNextParkY);
    armButton("menuBut002");
    armButton("nextBut");
    // The wardrobe (six kinds of clothing, their panels and the drops on the puppy) is set up
    // here once its art exists: every wardrobe clip on "end", the category buttons armed.
    ownForScreen(StepChain(*this, kDress).after(500, [this] { dressupFunc_01(); }));
    addRules(
        events::tap, [this](Event& e) { clickFunc1(e); },         //
        events::pointerDown, [this](Event& e) { downFunc1(e); },  //
        events::pointerUp, [this](Event& e) { upFunc1(e); });
}

void PuppyGame::dressupFunc_01() {
    bank_.appearsound();
    if (auto* puppy = find<DisplayObject>("puppyMc"))
        slide(*puppy, {{TweenProp::x, kPuppyX}}, 0.5, easing::quadOut);
    ownForScreen(StepChain(*this, kDress).after(700, [this] { dressupFunc_02(); }));
}

void PuppyGame::dressupFunc_02() {
    bank_.play("appear1sound");
    if (auto* sets = lookup<DisplayObject>("panneldecoMc1"))
        slide(*sets, {{TweenProp::x, kSetsX}}, 0.5, easing::quadOut);
    if (auto* deco = lookup<DisplayObject>("panneldecoMc"))
        slide(*deco, {{TweenProp::x, kDecoX}}, 0.5, easing::quadOut);
    if (auto* next = find<DisplayObject>("nextBut"))
        slide(*next, {{TweenProp::y, kNextY}}, 0.5, easing::quadOut);
}

void PuppyGame::clickFunc1(Event& e) {
    if (screen() != kDress) return;
    if (armedTarget(e, "nextBut")) {
        bank_.rollsound1();
        levelcount1 = 4;
        removeRules();
        goToScreen(kResult);
    } else if (armedTarget(e, "menuBut002")) {
        bank_.rollsound1();
        removeRules();
        goToScreen(kMap);
    }
}

// Picking up a piece of clothing starts here.
void PuppyGame::downFunc1(Event&) {}

// Dropping a piece of clothing on the puppy lands here.
void PuppyGame::upFunc1(Event&) {}

// ---- "endpage": the result ----

void PuppyGame::endSetup() {
    rootClip().stop();
    bank_.bg1soundChannel();
    if (Clip* stars = find<Clip>("starmc1a")) stars->gotoAndStop(2);
    bank_.finalsndsound();
    for (const char* name : {"snd_mc", "snd_mc1"})
        if (auto* t = find<DisplayObject>(name)) {
            t->setVisible(true);
            t->setX(std::string(name) == "snd_mc" ? 35 : 100);
        }
    if (Clip* mask = find<Clip>("maskAnim")) mask->gotoAndPlay(2);
    if (auto* banner = find<DisplayObject>("finalmc01"))
        transition(*banner, {TransitionKind::zoom, TransitionDir::in, 0.5, easing::strongOut, 5});
    struct Button {
        const char* name;
        void (PuppyGame::*fn)();
    };
    for (Button b : {Button{"replaybtn", &PuppyGame::replayFun},
                     Button{"saveBut", &PuppyGame::onSavePictureButtonClicked},
                     Button{"printBut", &PuppyGame::printFunc}}) {
        auto* e = find<DisplayObject>(b.name);
        if (!e) continue;
        Controls::arm(*e, &hover_);
        listenOnScreen(*e, events::tap, [this, e, fn = b.fn](Event&) {
            if (e->armed()) (this->*fn)();
        });
    }
}

void PuppyGame::replayFun() {
    TitleScreens::replay(*this, bank_, "rollsound", kTitle);
}

void PuppyGame::onSavePictureButtonClicked() {
    result_.saveButton(*this, bank_, kPicture, kGameName);
}

void PuppyGame::printFunc() {
    result_.printButton(*this, bank_, kPicture);
}

}  // namespace pc
