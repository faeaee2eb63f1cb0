#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/puppy/PuppyBathPage.h"
#include "games/puppy/PuppyDressPage.h"
#include "games/puppy/PuppyGroomPage.h"
#include "games/puppy/PuppyLevelMap.h"
#include "games/puppy/PuppyTitle.h"
#include "shell/GameRoot.h"
#include "shell/controls/Hover.h"
#include "shell/links/EmptyLinkButton.h"
#include "shell/links/LinkOuts.h"
#include "shell/links/MoreGamesButton.h"
#include "shell/links/StudioLogoButton.h"
#include "shell/result/ResultScreen.h"
#include "shell/sound/SoundBank.h"
#include "shell/toolkit/CornerControls.h"
#include "shell/toolkit/KeptLookup.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

// The puppy game: preloader, title, level map, the bath ("page1"), grooming ("page2") and
// dress-up ("page3") activities and the result screen on the frames of the root symbol
// `PuppyGame`. This class wires the screens; each activity is a class of its own.
class PuppyGame : public GameRoot {
  public:
    static constexpr const char* kGameName = "quillamor";
    static constexpr const char* kTitle = "startpage";
    static constexpr const char* kMap = "selectpage";
    static constexpr const char* kResult = "endpage";
    // Where the tool cursor is parked when the hand is empty.
    static constexpr double kParkX = 1200;

    explicit PuppyGame(ModuleEnv env);

    SoundBank& bank() { return bank_; }
    Hover& hover() { return hover_; }
    LinkOuts& links() { return links_; }

    // Level progress: 0 before the first map visit, 1 level 1 open, 2/3/4 levels 1/2/3 done.
    int levelcount1 = 0;

    // What every activity screen's set-up starts with: stop, the screen's music, the
    // instruction text blank, the toggles shown.
    void startActivity(void (SoundBank::*music)());
    // The audio toggles shown at their places, x 35 and x 100.
    void showToggles();
    // Leaving the bath or the grooming by the menu button: the tool released, the looping
    // effect slots stopped, the screen's rules ended, back to the map.
    void leaveWithToolInHand(ScreenRules& rules);
    // The screen's tool cursor `dragMc` (contact area `hitMc`, parked at kParkX), or none when
    // the screen has none.
    std::optional<ToolCursor> toolCursor();
    // The corner controls kept usable while a tool is in hand (`set` in a static table).
    void keepCornersUsable(const CornerSet& set) { corners_.update(set); }
    // The same with the stage box of the cursor's hit child just worked out by the caller.
    void keepCornersUsable(const CornerSet& set, const DisplayObject& hit, const Rect& hitBox) {
        corners_.update(set, hit, hitBox);
    }

  private:
    void preloaderSetup();
    void titleSetup();
    void mapSetup();
    void resultSetup();

    SoundBank bank_;
    Hover hover_;
    PuppyLevelMap map_;
    LinkOuts links_;
    MoreGamesButton moreGames_;
    StudioLogoButton studioLogo_;
    EmptyLinkButton emptyLink_;
    ResultScreen result_;
    PuppyBathPage bath_{*this};
    PuppyGroomPage groom_{*this};
    PuppyDressPage dress_{*this};
    CornerControls corners_{*this, "dragMc", "hitMc"};
    KeptLookup<Clip> dragMc_;  // asked for on every pointer move
};

}  // namespace pc
