/*
 * Ties each screen of the game to its set-up code and holds what the activities share. The
 * constructor registers one set-up callback per screen name, handing the activities to their page
 * objects and the rest to the private methods here. Progress runs through levelcount1, which a
 * title hook clears and the map set-up receives. The pages call back in for their common opening,
 * for the tool cursor and for the way back to the map.
 */
#include "games/puppy/PuppyGame.h"

#include "games/puppy/PuppySoundTable.h"
#include "shell/controls/Controls.h"
#include "shell/flow/Preloader.h"
#include "shell/flow/TitleScreen.h"
#include "shell/toolkit/CornerControls.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

// Members are built in the header's order, not this list's: bank_ must come before hover_ and
// map_, and links_ before the buttons that take it. The three pages are built before corners_ and
// dragMc_, so a page's constructor must not call toolCursor() or keepCornersUsable().
PuppyGame::PuppyGame(ModuleEnv env)
    : GameRoot(std::move(env), "PuppyGame"),
      bank_(*this, puppySoundTable()),
      hover_(*this, bank_, false),
      map_(*this, bank_),
      links_(*this, moduleAddress(), true),
      moreGames_(links_),
      studioLogo_(links_),
      emptyLink_(links_),
      result_(ports().picture, ports().saveDialog, ports().print) {
    field("levelcount1", levelcount1);
    field("randomwords", bath_.randomwords);
    field("countF", groom_.countF);
    field("countF1", groom_.countF1);
    field("countF2", groom_.countF2);
    field("countF3", groom_.countF3);
    setup("preloader", [this] { preloaderSetup(); });
    setup(kTitle, [this] { titleSetup(); });
    setup(kMap, [this] { mapSetup(); });
    setup(PuppyBathPage::kScreen, [this] { bath_.setup(); });
    setup(PuppyGroomPage::kScreen, [this] { groom_.setup(); });
    setup(PuppyDressPage::kScreen, [this] { dress_.setup(); });
    setup(kResult, [this] { resultSetup(); });
    // The title's gift: its frame 2 (the bow bursting) plays the gift sound.
    symbolCue("PuppyGift", 2, [this](Clip&) { bank_.play("giftsound"); });
    moreGames_.attach(*this);
    studioLogo_.attach(*this);
    emptyLink_.attach(*this);
}

void PuppyGame::preloaderSetup() {
    Preloader::setup(*this, kGameName, kTitle);
}

void PuppyGame::titleSetup() {
    TitleHooks hooks;
    hooks.clearProgress = [this] { levelcount1 = 0; };
    hooks.onPlay = [this] {
        bank_.rollsound1();
        goToScreen(kMap);
    };
    PuppyTitle::setup(*this, bank_, hover_, hooks);
}

void PuppyGame::mapSetup() {
    rootClip().stop();
    map_.setup(levelcount1);
}

// ---- what the activity screens share ----

void PuppyGame::showToggles() {
    for (const char* name : {"snd_mc", "snd_mc1"})
        if (auto* t = find<DisplayObject>(name)) {
            t->setVisible(true);
            // The name is wrapped in std::string because == on two char pointers would compare
            // addresses, not text.
            t->setX(std::string(name) == "snd_mc" ? 35 : 100);
        }
}

void PuppyGame::startActivity(void (SoundBank::*music)()) {
    rootClip().stop();
    (bank_.*music)();
    if (Clip* text = lookup<Clip>("textmc")) text->gotoAndStop(2);
    showToggles();
}

// Makes a new wrapper on each call, so what is in hand has to be read from the clip's frame, as
// upfun2() does. Callers must test the result, since a screen without dragMc gives none.
std::optional<ToolCursor> PuppyGame::toolCursor() {
    Clip* drag = dragMc_.get([this] { return lookup<Clip>("dragMc"); });
    if (!drag) return std::nullopt;
    return std::optional<ToolCursor>(std::in_place, *this, *drag, "hitMc", kParkX);
}

// The hand is emptied by setting dragMc to frame 1. Showing the system pointer stands outside that
// block, so it happens even when there is no tool cursor.
void PuppyGame::leaveWithToolInHand(ScreenRules& rules) {
    bank_.rollsound1();
    if (auto cursor = toolCursor()) {
        cursor->stopFollowing();
        if (Clip* drag = cursor->clip()) drag->gotoAndStop(1);
    }
    ports().system.setPointerVisible(true);
    for (const char* slot : {"mixersoundChannel", "showersoundChannel", "watersoundChannel"})
        bank_.stopSlot(slot);
    rules.stop();
    goToScreen(kMap);
}

// ---- "endpage": the result ----

void PuppyGame::resultSetup() {
    rootClip().stop();
    bank_.bg1soundChannel();
    if (Clip* stars = find<Clip>("starmc1a")) stars->gotoAndStop(2);
    bank_.finalsndsound();
    showToggles();
    TitleScreen::playFromFrame2(*this, "maskAnim");
    if (auto* banner = find<DisplayObject>("finalmc01"))
        transition(*banner, TransitionParams::zoom(TransitionDir::in, 0.5));
    // Replay goes back to the title, not to the activity just finished.
    result_.bindButtons(
        *this, bank_, hover_,
        {.replay = "replaybtn", .picture = "finalBg", .gameName = kGameName, .onReplay = [this] {
             TitleScreen::replay(*this, bank_, "rollsound", kTitle);
         }});
}

}  // namespace pc
