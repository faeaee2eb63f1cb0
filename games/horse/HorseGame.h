#pragma once
#include <optional>
#include <string>

#include "engine/color/ColorMatrix.h"
#include "games/horse/HorseCareLevel.h"
#include "games/horse/HorseDressLevel.h"
#include "games/horse/HorseLevelMap.h"
#include "games/horse/HorseRideLevel.h"
#include "shell/GameRoot.h"
#include "shell/controls/Hover.h"
#include "shell/links/EmptyLinkButton.h"
#include "shell/links/LinkOuts.h"
#include "shell/links/MoreGamesButton.h"
#include "shell/links/StudioLogoButton.h"
#include "shell/result/ResultScreen.h"
#include "shell/sound/SoundBank.h"
#include "shell/toolkit/CornerControls.h"

namespace pc {

class ScreenRules;

// The horse game: preloader, title, level map, the care level ("level1"), the dress-up level
// ("level2"), the riding run ("level3") and the result screen on the frames of the root
// symbol `HorseGame`. This class wires the screens; each level is a class of its own. The
// tool cursor `dragMc` follows the pointer from the title on.
class HorseGame : public GameRoot {
  public:
    static constexpr const char* kGameName = "brevandt";
    static constexpr const char* kTitle = "startPage";
    static constexpr const char* kMap = "selectPage";
    static constexpr const char* kResult = "finalPage";
    // The picture the result screen shows, saves and prints, and the model inside it.
    static constexpr const char* kPicture = "bgMc";
    static constexpr const char* kModel = "modelClip";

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

    // Pointer moves on the whole screen from the title on: keeps the corner controls usable
    // while a tool is in hand on the three levels.
    void mmove_Fun(Event& e);

    // Empty hand: the cursor on frame 1 (it keeps following) and the system pointer shown.
    void handEmpty();
    // The cursor follows the pointer (and is shown).
    void followCursor();
    // Leaves a level for the map: the level's rules ended, back to "selectPage".
    void backToMap(ScreenRules& rules);

  private:
    void preloaderSetup();
    void titleSetup();
    void mapSetup();
    void resultSetup();

    SoundBank bank_;
    Hover hover_;
    HorseLevelMap map_;
    LinkOuts links_;
    MoreGamesButton moreGames_;
    StudioLogoButton studioLogo_;
    EmptyLinkButton emptyLink_;
    ResultScreen result_;
    HorseCareLevel care_{*this};
    HorseDressLevel dress_{*this};
    HorseRideLevel ride_{*this};
    CornerControls corners_{*this, "dragMc", "hitMc"};
    int cornerFrame_ = 0;  // the root frame cornerSet_ was chosen on
    const CornerSet* cornerSet_ = nullptr;
};

}  // namespace pc
