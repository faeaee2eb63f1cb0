#pragma once
#include <string>
#include <vector>

#include "shell/GameRoot.h"
#include "shell/controls/Hover.h"
#include "shell/controls/PuppyLevelMap.h"
#include "shell/links/EmptyLinkButton.h"
#include "shell/links/LinkOuts.h"
#include "shell/links/MoreGamesButton.h"
#include "shell/links/StudioLogoButton.h"
#include "shell/result/ResultScreen.h"
#include "shell/sound/SoundBank.h"

namespace pc {

// The puppy game: preloader, title, level map, the bath ("page1"), grooming ("page2") and
// dress-up ("page3") activities and the result screen on the frames of the root symbol
// `PuppyGame`.
class PuppyGame : public GameRoot {
  public:
    static constexpr const char* kGameName = "quillamor";
    // Where the tool cursor is parked when the hand is empty.
    static constexpr double kParkX = 1200;

    explicit PuppyGame(ModuleEnv env);

    SoundBank& bank() { return bank_; }
    Hover& hover() { return hover_; }
    LinkOuts& links() { return links_; }

    // Level progress: 0 before the first map visit, 1 level 1 open, 2/3/4 levels 1/2/3 done.
    int levelcount1 = 0;

    // Handlers.
    void playbutfunc();
    void replayFun();
    void onSavePictureButtonClicked();
    void printFunc();
    // "page1": pointer-down, pointer-up, pointer-move on the whole screen.
    void clickFunc3(Event& e);
    void clickFunc31(Event& e);
    void moveFun31(Event& e);
    // "page2".
    void downfun2(Event& e);
    void upfun2(Event& e);
    void moveFun3(Event& e);
    // "page3": tap, pointer-down, pointer-up.
    void clickFunc1(Event& e);
    void downFunc1(Event& e);
    void upFunc1(Event& e);
    // "page3" opening steps.
    void dressupFunc_01();
    void dressupFunc_02();

  private:
    void preloaderSetup();
    void titleSetup();
    void mapSetup();
    void setupPage1();
    void setupPage2();
    void setupPage3();
    void endSetup();

    // What every activity screen's set-up starts with: stop, the screen's music, the
    // instruction text blank, the toggles shown at x 35 and x 100.
    void activityStart(void (SoundBank::*music)());
    // Armed, taps on its parts count, hover enlarge; a missing element is skipped.
    void armButton(const std::string& name);
    void armButtonIn(const std::string& parent, const std::string& name);
    // The screen's three pointer rules, removed again by its exits.
    void addRules(const std::string& type1, Listener fn1, const std::string& type2, Listener fn2,
                  const std::string& type3, Listener fn3);
    void removeRules();
    // Leaving "page1" or "page2" by the menu button: the tool released, the looping effect
    // slots stopped, the rules removed, back to the map.
    void leaveBathOrGroom();
    // Whether `e`'s target is the armed element `name`.
    static bool armedTarget(const Event& e, const std::string& name);
    // The corner controls kept usable while a tool is in hand.
    void corners(const std::vector<std::string>& controls);

    SoundBank bank_;
    Hover hover_;
    PuppyLevelMap map_;
    LinkOuts links_;
    MoreGamesButton moreGames_;
    StudioLogoButton studioLogo_;
    EmptyLinkButton emptyLink_;
    ResultScreen result_;
    std::vector<HandlePtr> rules_;
};

}  // namespace pc
