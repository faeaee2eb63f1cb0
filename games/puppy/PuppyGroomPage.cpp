#include "games/puppy/PuppyGroomPage.h"

#include "games/puppy/PuppyGame.h"
#include "shell/controls/Controls.h"
#include "shell/flow/TitleScreen.h"

namespace pc {

PuppyGroomPage::PuppyGroomPage(PuppyGame& game) : game_(game), rules_(game, kScreen) {}

void PuppyGroomPage::setup() {
    game_.startActivity(&SoundBank::bgsoundChannel);
    TitleScreen::playFromFrame2(game_, "maskAnim");
    Controls::arm(game_.find<DisplayObject>("menuBut02"), &game_.hover());
    rules_.start({{events::pointerDown, [this](Event& e) { downfun2(e); }},
                  {events::pointerUp, [this](Event& e) { upfun2(e); }},
                  {events::pointerMove, [this](Event& e) { moveFun3(e); }}});
    // The closing panel comes with the grooming's art; until then there is nothing to arm.
    if (auto* panel = game_.lookup<Clip>("finalMc1"))
        Controls::arm(game_.findIn<DisplayObject>(panel, "nextBut"), &game_.hover());
    // The grooming (foam, spray, haircut, coat and the nails) is staged here once its art
    // exists: its first step is due 500 ms after entry.
}

void PuppyGroomPage::downfun2(Event& e) {
    if (Controls::armedTarget(e, "menuBut02")) {
        game_.leaveWithToolInHand(rules_);
    } else if (Controls::armedTarget(e, "nextBut")) {
        game_.bank().rollsound1();
        rules_.stop();
        game_.goToScreen(PuppyGame::kMap);
    }
}

// Drops of the grooming tools land here.
void PuppyGroomPage::upfun2(Event&) {}

void PuppyGroomPage::moveFun3(Event&) {
    // The corner controls come first, then the grooming's rubbing.
    game_.keepCornersUsable({"snd_mc", "snd_mc1", "menuBut02"});
}

}  // namespace pc
