/*
 * Registers one set-up function per screen of the horse game and holds what those screens share:
 * level progress, the dress-up choices, the tool cursor and the corner controls. Control goes from
 * the preloader to the title and on to the map, and a level returns to the map through backToMap.
 * The title supplies the hook that resets progress and choices, the map reads the progress, and
 * the result screen puts the recorded choices on the model. Pointer moves hooked up by the title
 * drive the corner controls on the levels.
 */
#include "games/horse/HorseGame.h"

#include <utility>

#include "games/horse/HorseSoundTable.h"
#include "games/horse/HorseTitle.h"
#include "shell/controls/Controls.h"
#include "shell/flow/Preloader.h"
#include "shell/flow/TitleScreen.h"
#include "shell/toolkit/CornerControls.h"
#include "shell/toolkit/ScreenRules.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

// Members are built in the order the header declares them, so bank_ and hover_ exist before map_
// takes references to both, and links_ before the three buttons that use it. The level objects are
// also complete before this body runs, which lets it pass the counters of care_ and ride_ to
// field. Reordering the declarations would break this.
HorseGame::HorseGame(ModuleEnv env)
    : GameRoot(std::move(env), "HorseGame"),
      bank_(*this, horseSoundTable()),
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
    field("dreamCount", care_.dreamCount);
    field("showerCount", care_.showerCount);
    field("brushCount", care_.brushCount);
    field("clockCount", care_.clockCount);
    field("bgSpeed", ride_.bgSpeed);
    field("horseSpeed", ride_.horseSpeed);
    field("scoreCount", ride_.scoreCount);
    field("objectBool", ride_.objectBool);
    field("gameEnd", ride_.gameEnd);
    field("horseBool", ride_.horseBool);
    setup("preloader", [this] { preloaderSetup(); });
    setup(kTitle, [this] { titleSetup(); });
    setup(kMap, [this] { mapSetup(); });
    setup(HorseCareLevel::kScreen, [this] { care_.setup(); });
    setup(HorseDressLevel::kScreen, [this] { dress_.setup(); });
    setup(HorseRideLevel::kScreen, [this] { ride_.setup(); });
    setup(kResult, [this] { resultSetup(); });
    // The title's gift bursts on entry; its frame 3 plays the gift sound.
    symbolCue("HorseGiftClip", 3, [this](Clip&) { bank_.play("giftsound"); });
    moreGames_.attach(*this);
    studioLogo_.attach(*this);
    emptyLink_.attach(*this);
}

// ---- what the levels share ----

void HorseGame::handEmpty() {
    // Frame 1 is listed as a no-tool frame in each corner set of mmove_Fun, so an emptied hand
    // counts as holding nothing on all three levels.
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

void HorseGame::backToMap(ScreenRules& rules) {
    // The level's rules end while its own screen is still the current one, before the jump to the
    // map.
    rules.stop();
    goToScreen(kMap);
}

void HorseGame::mmove_Fun(Event&) {
    static constexpr const char* kCareControls[] = {"snd_mc", "snd_mc1", "menuBut1"};
    static constexpr int kCareNoTool[] = {1, 62};
    static constexpr const char* kDressControls[] = {"snd_mc", "snd_mc1", "menuBut2"};
    static constexpr const char* kRideControls[] = {"snd_mc", "snd_mc1"};
    static constexpr int kNoTool[] = {1};
    // The sets are static because cornerSet_ keeps a pointer to one of them between calls; as
    // plain locals they would be gone by the next pointer move.
    static constexpr CornerSet kCare{kCareControls, kCareNoTool};
    static constexpr CornerSet kDress{kDressControls, kNoTool};
    static constexpr CornerSet kRide{kRideControls, kNoTool};
    // The screen follows the root's frame: its name is compared only when the frame changed.
    if (const int frame = rootClip().currentFrame(); frame != cornerFrame_) {
        cornerFrame_ = frame;
        const std::string s = screen();
        cornerSet_ = s == HorseCareLevel::kScreen    ? &kCare
                     : s == HorseDressLevel::kScreen ? &kDress
                     : s == HorseRideLevel::kScreen  ? &kRide
                                                     : nullptr;
    }
    // On screens other than the three levels cornerSet_ is null, so the corner controls are left
    // alone there.
    if (cornerSet_) corners_.update(*cornerSet_);
}

// ---- preloader, title, map ----

void HorseGame::preloaderSetup() {
    Preloader::setup(*this, kGameName, kTitle);
}

void HorseGame::titleSetup() {
    TitleHooks hooks;
    hooks.clearProgress = [this] {
        // With both map flags at 0, mapSetup shows cards 2 and 3 locked again. The choices go back
        // to 1 rather than 0 because they are used as frame numbers.
        selectNo1 = selectNo2 = selectNo3 = 0;
        hairNo = headNo = hairNo2 = seatNo1 = seatNo2 = legNo = tailNo = 1;
    };
    hooks.onPlay = [this] {
        bank_.clicksound();
        goToScreen(kMap);
    };
    hooks.onPointerMove = [this](Event& e) { mmove_Fun(e); };
    hooks.followCursor = [this] { followCursor(); };
    HorseTitle::setup(*this, bank_, hover_, hooks);
    // The filter stays an empty optional until this set-up has run, so code that reads it must
    // come after the title.
    mColourMatrix = Controls::greyFilter();
    if (Clip* gift = lookup<Clip>("giftMc")) gift->gotoAndPlay(2);
}

void HorseGame::mapSetup() {
    rootClip().stop();
    // selectNo3 is not passed on: finishing level 3 unlocks no further card.
    map_.setup(selectNo1, selectNo2);
}

// ---- "finalPage": the result ----

void HorseGame::resultSetup() {
    rootClip().stop();
    bank_.bg1soundChannel();
    bank_.clappingsound();
    for (const char* name : {"printBut", "saveBut", "replayBut"})
        if (auto* b = find<DisplayObject>(name))
            transition(*b, TransitionParams::fly(TransitionDir::in, 6));
    if (Clip* model = findIn<Clip>(find<DisplayObject>(kPicture), kModel)) {
        struct Part {
            const char* clip;
            int value;
        };
        // The clip numbers do not follow the order of the choices: hairNo2 belongs to dressMc1,
        // legNo to dressMc7 and tailNo to dressMc6. With legNo at 4, for example, dressMc7 stops
        // on frame 4. Check each pair when adding or renumbering a part.
        for (Part p :
             {Part{"dressMc2", hairNo}, Part{"dressMc3", headNo}, Part{"dressMc4", seatNo1},
              Part{"dressMc5", seatNo2}, Part{"dressMc7", legNo}, Part{"dressMc6", tailNo},
              Part{"dressMc1", hairNo2}})
            if (Clip* part = findIn<Clip>(model, p.clip)) part->gotoAndStop(p.value);
    }
    result_.bindButtons(
        *this, bank_, hover_,
        {.replay = "replayBut", .picture = kPicture, .gameName = kGameName, .onReplay = [this] {
             TitleScreen::replay(*this, bank_, "rollsound1", kTitle);
         }});
}

}  // namespace pc
