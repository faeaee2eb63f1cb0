/*
 * Ties the lion game together: the constructor names the shared counters, gives each screen its
 * set-up function and builds the helpers for sound, hover, map, links and result. Play leads from
 * the title to the map; each level screen then stops the root, starts its mask and music and hands
 * over to care_ or dress_. The result screen uses the dressed model and can lead back to the
 * title. selectNo1 carries progress between the title and the map.
 */
#include "games/lion/LionGame.h"

#include "games/lion/LionSoundTable.h"
#include "games/lion/LionStudioPreloader.h"
#include "games/lion/LionTitle.h"
#include "shell/controls/Controls.h"
#include "shell/flow/Preloader.h"
#include "shell/flow/TitleScreen.h"
#include "shell/toolkit/CornerControls.h"

namespace pc {

// Members are initialised in the order the class declares them, whatever the order here. hover_
// and map_ take bank_, and linkSpot_ takes links_, so those must be declared earlier.
LionGame::LionGame(ModuleEnv env)
    : GameRoot(std::move(env), "LionGame"),
      bank_(*this, lionSoundTable()),
      hover_(*this, bank_, true),
      map_(*this, bank_, hover_),
      links_(*this, moduleAddress(), false),
      linkSpot_(links_),
      result_(ports().picture, ports().saveDialog, ports().print) {
    field("selectNo1", selectNo1);
    field("clockCount", care_.clockCount);
    field("dreamCount", care_.dreamCount);
    field("foodCount", care_.foodCount);
    field("oilCount", care_.oilCount);
    field("boo1", dress_.boo1);
    field("boo2", dress_.boo2);
    field("boo3", dress_.boo3);
    field("boo4", dress_.boo4);
    field("boo5", dress_.boo5);
    field("boo6", dress_.boo6);
    field("checkNum1", dress_.checkNum1);
    // "preloader" and "Preloader" are two different screens told apart only by case; the first
    // one's set-up passes the second's name on.
    setup("preloader", [this] { preloaderSetup(); });
    setup("Preloader", [this] { studioSetup(); });
    setup("startPage", [this] { titleSetup(); });
    setup("selectPage", [this] { mapSetup(); });
    setup("level1", [this] { setupLevel1(); });
    setup("level2", [this] { setupLevel2(); });
    setup("finalPage", [this] { finalSetup(); });
    symbolCue("StudioPreloader", 1,
              [this](Clip& studio) { studio_ = LionStudioPreloader::attach(*this, studio); });
    linkSpot_.attach(*this);
}

void LionGame::preloaderSetup() {
    Preloader::setup(*this, kGameName, "Preloader");
}

void LionGame::studioSetup() {
    rootClip().stop();
    if (Clip* button = find<Clip>("PreloaderPlayButton"))
        LionStudioPreloader::attachPlayButton(*this, *button);
}

void LionGame::titleSetup() {
    TitleHooks hooks;
    // Progress is cleared through this hook, and mapSetup() later passes selectNo1 to the map.
    hooks.clearProgress = [this] { selectNo1 = 0; };
    hooks.onPlay = [this] { playbutfunc(); };
    hooks.onPointerMove = [this](Event& e) { mmove_Fun(e); };
    LionTitle::setup(*this, bank_, hover_, hooks);
    // Kept for the dress-up level, whose preview() greys parts with it.
    mColourMatrix = Controls::greyFilter();
}

void LionGame::playbutfunc() {
    bank_.clicksound();
    goToScreen("selectPage");
}

void LionGame::mapSetup() {
    rootClip().stop();
    map_.setup(selectNo1);
}

// The care level: stop here, the entry mask and the level music, then the level's own set-up.
void LionGame::setupLevel1() {
    rootClip().stop();
    if (Clip* m = find<Clip>("maskanim")) m->gotoAndPlay(2);
    bank_.bg2soundChannel();
    care_.setup();
}

// The dress-up level: stop here, the entry mask and the level music, then the level's own set-up.
void LionGame::setupLevel2() {
    rootClip().stop();
    if (Clip* m = find<Clip>("maskanim")) m->gotoAndPlay(2);
    bank_.bg2soundChannel();
    dress_.setup();
}

void LionGame::finalSetup() {
    for (const char* n : {"maskanim", "starMc"})
        if (Clip* c = find<Clip>(n)) c->gotoAndPlay(2);
    rootClip().stop();
    bank_.bg1soundChannel();
    bank_.clappingsound();
    for (const char* name : {"printBut", "saveBut", "replayBut"})
        if (auto* b = find<DisplayObject>(name))
            transition(*b, TransitionParams::fly(TransitionDir::in, 6));
    // The picture is "bgf", the same clip that holds the model dressed in level2. Replay only
    // returns to the title; the worn items are removed when level2 is next set up.
    result_.bindButtons(
        *this, bank_, hover_,
        {.replay = "replayBut", .picture = "bgf", .gameName = kGameName, .onReplay = [this] {
             TitleScreen::replay(*this, bank_, "rollsound1", "startPage");
         }});
}

// Pointer moves come often, so the screen name is fetched only after a frame change and onLevel_
// keeps the answer in between. The title set-up hands this handler over, yet the corner controls
// are updated only on level1 and level2.
void LionGame::mmove_Fun(Event&) {
    static constexpr const char* kControls[] = {"snd_mc", "snd_mc1"};
    static constexpr int kNoTool[] = {1};
    static constexpr CornerSet kLevel{kControls, kNoTool};
    // The screen follows the root's frame: its name is compared only when the frame changed.
    if (const int frame = rootClip().currentFrame(); frame != cornerFrame_) {
        cornerFrame_ = frame;
        const std::string s = screen();
        onLevel_ = s == "level1" || s == "level2";
    }
    if (onLevel_) corners_.update(kLevel);
}

}  // namespace pc
