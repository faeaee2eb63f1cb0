#include "games/puppy/PuppyBathPage.h"

#include "games/puppy/PuppyGame.h"
#include "shell/controls/Controls.h"
#include "shell/flow/TitleScreen.h"

namespace pc {

PuppyBathPage::PuppyBathPage(PuppyGame& game) : game_(game), rules_(game, kScreen) {}

void PuppyBathPage::setup() {
    game_.startActivity(&SoundBank::bgsoundChannel);
    TitleScreen::playFromFrame2(game_, "maskAnim");
    Controls::arm(game_.find<DisplayObject>("menuBut01"), &game_.hover());
    // The closing panel comes with the bath's art; until then there is nothing to arm.
    if (auto* panel = game_.lookup<Clip>("finalMc"))
        Controls::arm(game_.findIn<DisplayObject>(panel, "nextBut"), &game_.hover());
    rules_.start({{events::pointerDown, [this](Event& e) { clickFunc3(e); }},
                  {events::pointerUp, [this](Event& e) { clickFunc31(e); }},
                  {events::pointerMove, [this](Event& e) { moveFun31(e); }}});
    // The bath itself (the tub, the tools, the drying and the closing panel) is staged here
    // once its art exists: its first step is due 500 ms after entry.
}

void PuppyBathPage::clickFunc3(Event& e) {
    if (Controls::armedTarget(e, "menuBut01")) {
        game_.leaveWithToolInHand(rules_);
    } else if (Controls::armedTarget(e, "nextBut")) {
        game_.bank().rollsound1();
        rules_.stop();
        game_.goToScreen(PuppyGame::kMap);
    }
}

// Drops of the bath's tools land here.
void PuppyBathPage::clickFunc31(Event&) {}

void PuppyBathPage::moveFun31(Event&) {
    // The bath's rubbing comes first, then the corner controls.
    game_.keepCornersUsable({"menuBut01", "snd_mc1", "snd_mc"});
}

}  // namespace pc
