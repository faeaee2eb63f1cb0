#include "games/horse/HorseGame.h"

#include <utility>

#include "shell/controls/Controls.h"
#include "shell/flow/Preloader.h"
#include "shell/flow/TitleScreens.h"
#include "shell/toolkit/CornerControls.h"
#include "shell/toolkit/HintArrow.h"
#include "shell/toolkit/StepChain.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

namespace {

constexpr const char* kTitle = "startPage";
constexpr const char* kMap = "selectPage";
constexpr const char* kCare = "level1";
constexpr const char* kDress = "level2";
constexpr const char* kRide = "level3";
constexpr const char* kResult = "finalPage";
// The picture the result screen shows, saves and prints, and the model inside it.
constexpr const char* kPicture = "bgMc";
constexpr const char* kModel = "modelClip";

TransitionParams fly(TransitionDir dir, int point, double seconds = 1,
                     EaseFn ease = easing::strongOut) {
    return {TransitionKind::fly, dir, seconds, ease, point};
}

TransitionParams zoom(TransitionDir dir) {
    return {TransitionKind::zoom, dir, 1, easing::strongOut, 5};
}

}  // namespace

HorseGame::HorseGame(ModuleEnv env)
    : GameRoot(std::move(env), "HorseGame"),
      bank_(*this, SoundBankTable::horse()),
      hover_(*this, bank_, true),
      map_(*this, bank_, hover_),
      links_(*this, moduleAddress(), false),
      moreGames_(links_),
      studioLogo_(links_),
      emptyLink_(links_),
      result_(ports().picture, ports().saveDialog, ports().print) {
    field("selectNo1", selectNo1);
    field("selectNo2", selectNo2);
    field("selectNo3", selectNo3);
    field("hairNo", hairNo);
    field("headNo", headNo);
    field("hairNo2", hairNo2);
    field("seatNo1", seatNo1);
    field("seatNo2", seatNo2);
    field("legNo", legNo);
    field("tailNo", tailNo);
    setup("preloader", [this] { preloaderSetup(); });
    setup(kTitle, [this] { titleSetup(); });
    setup(kMap, [this] { mapSetup(); });
    setup(kCare, [this] { setupLevel1(); });
    setup(kDress, [this] { setupLevel2(); });
    setup(kRide, [this] { setupLevel3(); });
    setup(kResult, [this] { finalSetup(); });
    // The title's gift bursts on entry; its frame 3 plays the gift sound.
    symbolCue("HorseGiftClip", 3, [this](Clip&) { bank_.play("giftsound"); });
    moreGames_.attach(*this);
    studioLogo_.attach(*this);
    emptyLink_.attach(*this);
}

// ---- shared parts of the screens ----

void HorseGame::armButton(DisplayObject* button) {
    if (button) Controls::arm(*button, &hover_);
}

void HorseGame::addRules(std::vector<std::pair<std::string, Listener>> rules) {
    removeRules();
    for (auto& [type, fn] : rules) rules_.push_back(ownForScreen(listenStage(type, std::move(fn))));
}

void HorseGame::removeRules() {
    for (auto& h : rules_)
        if (h) h->cancel();
    rules_.clear();
}

bool HorseGame::armedTarget(const Event& e, const std::string& name) {
    return e.target && e.target->name() == name && e.target->armed();
}

void HorseGame::handEmpty() {
    if (Clip* drag = lookup<Clip>("dragMc")) drag->gotoAndStop(1);
    ports().system.setPointerVisible(true);
}

void HorseGame::followCursor() {
    Clip* drag = find<Clip>("dragMc");
    if (!drag) return;
    ToolCursor cursor(*this, *drag, "hitMc", std::nullopt);
    drag->setVisible(true);
    cursor.follow();
}

void HorseGame::backToMap() {
    removeRules();
    goToScreen(kMap);
}

// ---- preloader, title, map ----

void HorseGame::preloaderSetup() {
    Preloader::setup(*this, kGameName, kTitle);
}

void HorseGame::titleSetup() {
    TitleHooks hooks;
    hooks.clearProgress = [this] {
        selectNo1 = selectNo2 = selectNo3 = 0;
        hairNo = headNo = hairNo2 = seatNo1 = seatNo2 = legNo = tailNo = 1;
    };
    hooks.playbutfunc = [this] { playButfunc(); };
    hooks.mmove_Fun = [this](Event& e) { mmove_Fun(e); };
    hooks.followCursor = [this] { followCursor(); };
    TitleScreens::horse(*this, bank_, hover_, hooks);
    mColourMatrix = Controls::greyFilter();
    if (Clip* gift = lookup<Clip>("giftMc")) gift->gotoAndPlay(2);
}

void HorseGame::playButfunc() {
    bank_.clicksound();
    goToScreen(kMap);
}

void HorseGame::mapSetup() {
    rootClip().stop();
    map_.setup(selectNo1, selectNo2);
}

void HorseGame::mmove_Fun(Event&) {
    const std::string s = screen();
    std::vector<std::string> controls{"snd_mc", "snd_mc1"};
    std::vector<int> noTool{1};
    if (s == kCare) {
        controls.push_back("menuBut1");
        noTool.push_back(62);
    } else if (s == kDress) {
        controls.push_back("menuBut2");
    } else if (s != kRide) {
        return;
    }
    cornerControls(*this, lookup<Clip>("dragMc"), "hitMc", controls, noTool);
}

// ---- "level1": the care level ----

void HorseGame::setupLevel1() {
    rootClip().stop();
    for (const char* name : {"zoomHoofMc", "dummyHorse", "modelMc", "finalMc"})
        if (auto* e = lookup<DisplayObject>(name)) e->setVisible(false);
    if (Clip* panel = lookup<Clip>("finalMc")) armButton(findIn<DisplayObject>(panel, "nextBut"));
    armButton(find<DisplayObject>("menuBut1"));
    bank_.horsesound();
    bank_.bg2soundChannel();
    // The care level (hoof work, dreams, bath, grooming and the leg) resets its clips,
    // counters and tools here once its art exists; the intro below opens the hoof work.
    startFunc1();
    addRules({{events::pointerDown, [this](Event& e) { downFun1(e); }},
              {events::pointerUp, [this](Event& e) { upFun1(e); }},
              {events::pointerMove, [this](Event& e) { movefun1(e); }}});
}

void HorseGame::startFunc1() {
    if (auto* horse = lookup<DisplayObject>("horseClip"))
        transition(*horse, fly(TransitionDir::in, 6));
    if (auto* panel = lookup<DisplayObject>("panelClip"))
        transition(*panel, fly(TransitionDir::in, 2, 1.5, easing::bounceOut));
    if (auto* model = lookup<DisplayObject>("modelMc"))
        transition(*model, fly(TransitionDir::in, 6, 2, easing::bounceOut));
    ownForScreen(StepChain(*this, kCare).after(1000, [this] { startFunc01(); }));
}

void HorseGame::startFunc01() {
    if (Clip* dream = lookup<Clip>("dreamMc")) {
        dream->gotoAndStop(1);
        transition(*dream, zoom(TransitionDir::in));
    }
    ownForScreen(StepChain(*this, kCare).after(3000, [this] { startFunc02(); }));
}

void HorseGame::startFunc02() {
    if (auto* model = lookup<DisplayObject>("modelMc"))
        transition(*model, fly(TransitionDir::out, 6, 1, easing::bounceOut));
    if (auto* dream = lookup<DisplayObject>("dreamMc"))
        transition(*dream, zoom(TransitionDir::out));
    ownForScreen(StepChain(*this, kCare).after(1000, [this] { startFunc03(); }));
}

void HorseGame::startFunc03() {
    // The first hint of the hoof work: tap to open the close-up.
    if (Clip* arrow = lookup<Clip>("arrowMc")) HintArrow::show(*this, *arrow, 2, "hitClip");
}

void HorseGame::downFun1(Event& e) {
    if (screen() != kCare) return;
    if (armedTarget(e, "menuBut1")) {
        bank_.clicksound();
        handEmpty();
        for (const char* slot : {"showersoundChannel", "dryersoundChannel", "timesoundChannel"})
            bank_.stopSlot(slot);
        backToMap();
    } else if (armedTarget(e, "nextBut")) {
        bank_.clicksound();
        selectNo1 = 1;
        backToMap();
    }
    // Taps on the care level's tools and hints are handled here once they exist.
}

// Drops of the care level's tools land here.
void HorseGame::upFun1(Event&) {}

// Rubbing with the care level's tools happens here.
void HorseGame::movefun1(Event&) {}

// ---- "level2": dress-up ----

void HorseGame::setupLevel2() {
    rootClip().stop();
    followCursor();
    bank_.bg2soundChannel();
    armButton(find<DisplayObject>("menuBut2"));
    armButton(find<DisplayObject>("finishBut"));
    // The wardrobe (the category menu flying in, its panels and arrows, the model undressed)
    // is set up here once its art exists.
    addRules({{events::pointerDown, [this](Event& e) { downfun01(e); }},
              {events::pointerUp, [this](Event& e) { upfun01(e); }}});
}

void HorseGame::downfun01(Event& e) {
    if (screen() != kDress) return;
    if (armedTarget(e, "menuBut2")) {
        bank_.rollsound1();
        handEmpty();
        backToMap();
    } else if (armedTarget(e, "finishBut")) {
        bank_.rollsound1();
        // The seven choices are the frames the model's parts show now.
        Clip* model = lookup<Clip>(kModel);
        struct Part {
            const char* clip;
            int* value;
        };
        for (Part p :
             {Part{"dressMc1", &hairNo2}, Part{"dressMc2", &hairNo}, Part{"dressMc3", &headNo},
              Part{"dressMc4", &seatNo1}, Part{"dressMc5", &seatNo2}, Part{"dressMc6", &tailNo},
              Part{"dressMc7", &legNo}})
            if (Clip* part = model ? model->findDescendantAs<Clip>(p.clip) : nullptr)
                *p.value = part->currentFrame();
        selectNo2 = 1;
        backToMap();
    }
    // Taps on the wardrobe's menu, panels, arrows and items are handled here once they exist.
}

// Drops of a wardrobe item on the model land here.
void HorseGame::upfun01(Event&) {}

// ---- "level3": the riding run ----

void HorseGame::setupLevel3() {
    rootClip().stop();
    bank_.bg3soundChannel();
    // The run (its state, the intro panel, the countdown, the horse and the obstacles) is set
    // up here once its art exists; it has no menu button and ends through finishFunc3.
}

void HorseGame::finishFunc3() {
    if (screen() != kRide) return;
    bank_.clicksound();
    selectNo3 = 1;
    goToScreen(kResult);
}

// ---- "finalPage": the result ----

void HorseGame::finalSetup() {
    rootClip().stop();
    bank_.bg1soundChannel();
    bank_.clappingsound();
    for (const char* name : {"printBut", "saveBut", "replayBut"})
        if (auto* b = find<DisplayObject>(name)) transition(*b, fly(TransitionDir::in, 6));
    if (Clip* model = findIn<Clip>(find<DisplayObject>(kPicture), kModel)) {
        struct Part {
            const char* clip;
            int value;
        };
        for (Part p :
             {Part{"dressMc2", hairNo}, Part{"dressMc3", headNo}, Part{"dressMc4", seatNo1},
              Part{"dressMc5", seatNo2}, Part{"dressMc7", legNo}, Part{"dressMc6", tailNo},
              Part{"dressMc1", hairNo2}})
            if (Clip* part = findIn<Clip>(model, p.clip)) part->gotoAndStop(p.value);
    }
    struct Button {
        const char* name;
        void (HorseGame::*fn)();
    };
    for (Button b :
         {Button{"replayBut", &HorseGame::playbutbtn3}, Button{"printBut", &HorseGame::printFunc},
          Button{"saveBut", &HorseGame::onSavePictureButtonClicked}}) {
        auto* e = find<DisplayObject>(b.name);
        if (!e) continue;
        armButton(e);
        listenOnScreen(*e, events::tap, [this, e, fn = b.fn](Event&) {
            if (e->armed()) (this->*fn)();
        });
    }
}

void HorseGame::playbutbtn3() {
    TitleScreens::replay(*this, bank_, "rollsound1", kTitle);
}

void HorseGame::onSavePictureButtonClicked() {
    result_.saveButton(*this, bank_, kPicture, kGameName);
}

void HorseGame::printFunc() {
    result_.printButton(*this, bank_, kPicture);
}

}  // namespace pc
