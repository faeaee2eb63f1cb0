#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/color/ColorMatrix.h"
#include "shell/GameRoot.h"
#include "shell/controls/HorseLevelMap.h"
#include "shell/controls/Hover.h"
#include "shell/links/EmptyLinkButton.h"
#include "shell/links/LinkOuts.h"
#include "shell/links/MoreGamesButton.h"
#include "shell/links/StudioLogoButton.h"
#include "shell/result/ResultScreen.h"
#include "shell/sound/SoundBank.h"

namespace pc {

// The horse game: preloader, title, level map, the care level ("level1"), the dress-up level
// ("level2"), the riding run ("level3") and the result screen on the frames of the root
// symbol `HorseGame`. The tool cursor `dragMc` follows the pointer from the title on.
class HorseGame : public GameRoot {
  public:
    static constexpr const char* kGameName = "brevandt";

    explicit HorseGame(ModuleEnv env);

    SoundBank& bank() { return bank_; }
    Hover& hover() { return hover_; }
    LinkOuts& links() { return links_; }

    // Level progress: 1 once that level is done (the map reads the first two).
    int selectNo1 = 0;
    int selectNo2 = 0;
    int selectNo3 = 0;
    // The dress-up choices: frame numbers of the model's dress clips, recorded by the
    // dress-up level's finish button and shown on the result screen.
    int hairNo = 1;
    int headNo = 1;
    int hairNo2 = 1;
    int seatNo1 = 1;
    int seatNo2 = 1;
    int legNo = 1;
    int tailNo = 1;
    // The grey-out filter, built by the title.
    std::optional<ColorMatrix> mColourMatrix;

    // Handlers.
    void playButfunc();
    void playbutbtn3();
    void onSavePictureButtonClicked();
    void printFunc();
    // Pointer moves on the whole screen from the title on: keeps the corner controls usable
    // while a tool is in hand on the three levels.
    void mmove_Fun(Event& e);
    // "level1": pointer-down, pointer-up, pointer-move on the whole screen.
    void downFun1(Event& e);
    void upFun1(Event& e);
    void movefun1(Event& e);
    // "level1" intro chain.
    void startFunc1();
    void startFunc01();
    void startFunc02();
    void startFunc03();
    // "level2": pointer-down, pointer-up on the whole screen.
    void downfun01(Event& e);
    void upfun01(Event& e);
    // "level3": the result panel's button, leading to the result screen.
    void finishFunc3();

  private:
    void preloaderSetup();
    void titleSetup();
    void mapSetup();
    void setupLevel1();
    void setupLevel2();
    void setupLevel3();
    void finalSetup();

    // Armed, taps on its parts count, hover enlarge; a missing element is skipped.
    void armButton(DisplayObject* button);
    // The screen's pointer handlers on the whole screen, removed again by its exits.
    void addRules(std::vector<std::pair<std::string, Listener>> rules);
    void removeRules();
    // Whether `e`'s target is the armed element `name`.
    static bool armedTarget(const Event& e, const std::string& name);
    // Empty hand: the cursor on frame 1 (it keeps following) and the system pointer shown.
    void handEmpty();
    // The cursor follows the pointer (and is shown).
    void followCursor();
    // Leaves a level for the map: handlers removed, back to "selectPage".
    void backToMap();

    SoundBank bank_;
    Hover hover_;
    HorseLevelMap map_;
    LinkOuts links_;
    MoreGamesButton moreGames_;
    StudioLogoButton studioLogo_;
    EmptyLinkButton emptyLink_;
    ResultScreen result_;
    std::vector<HandlePtr> rules_;
};

}  // namespace pc
