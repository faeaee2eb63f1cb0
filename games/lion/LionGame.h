#pragma once
#include <memory>
#include <optional>

#include "engine/color/ColorMatrix.h"
#include "games/lion/LionCareLevel.h"
#include "games/lion/LionDressLevel.h"
#include "games/lion/LionLevelMap.h"
#include "shell/GameRoot.h"
#include "shell/controls/Hover.h"
#include "shell/links/LinkOuts.h"
#include "shell/links/PreloaderLinkSpot.h"
#include "shell/result/ResultScreen.h"
#include "shell/sound/SoundBank.h"
#include "shell/toolkit/CornerControls.h"

namespace pc {

class LionStudioPreloader;

// The lion game: preloader, studio preloader, title, level map, care level, dress-up level
// and result screen on the frames of the root symbol `LionGame`.
class LionGame : public GameRoot {
  public:
    static constexpr const char* kGameName = "tesmuir";

    explicit LionGame(ModuleEnv env);

    SoundBank& bank() { return bank_; }
    Hover& hover() { return hover_; }
    LinkOuts& links() { return links_; }

    // Level progress: 1 once the care level is done.
    int selectNo1 = 0;
    // The grey-out filter, built by the title.
    std::optional<ColorMatrix> mColourMatrix;

    // Handlers.
    void playbutfunc();
    void mmove_Fun(Event& e);

  private:
    void preloaderSetup();
    void studioSetup();
    void titleSetup();
    void mapSetup();
    void setupLevel1();
    void setupLevel2();
    void finalSetup();

    SoundBank bank_;
    Hover hover_;
    LionLevelMap map_;
    LinkOuts links_;
    PreloaderLinkSpot linkSpot_;
    ResultScreen result_;
    std::shared_ptr<LionStudioPreloader> studio_;
    LionCareLevel care_{*this};
    LionDressLevel dress_{*this};
    CornerControls corners_{*this, "dragMc", "hit"};
    int cornerFrame_ = 0;  // the root frame onLevel_ was worked out on
    bool onLevel_ = false;
};

}  // namespace pc
