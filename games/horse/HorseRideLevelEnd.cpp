/*
 * Winds the run down in timed steps, entered from two cues of the progress clip. The first cue
 * calls endpointFun1, which stops new obstacles and jumps and, after a delay, has the objects
 * cleared. The second calls endpointFun, which ends the tick, sends the horse off and chains
 * through its last pose to the result panel. The tick has to outlive the first cue, because it is
 * what steps the progress clip on to the second.
 */
#include "engine/display/Clip.h"
#include "games/horse/HorseGame.h"
#include "games/horse/HorseRideFrames.h"
#include "games/horse/HorseRideLevel.h"
#include "shell/controls/Controls.h"

namespace pc {

using namespace horseride;

// The higher limit is tested first and both limits are inclusive: 2000 gives 1, 1999 gives 2 and
// 999 gives 3.
int HorseRideLevel::starFrame(int score) {
    if (score >= 2000) return 1;
    if (score >= 1000) return 2;
    return 3;
}

void HorseRideLevel::endpointFun1() {
    stopGenerator();
    rules_.stop();
    after(kClearDelay, &HorseRideLevel::eventsRemoveFun);
}

void HorseRideLevel::eventsRemoveFun() {
    objectBool = 0;
    // From here eventFun skips its move and hit loops, which would otherwise go on shifting the
    // objects that objArr_ and ptArr_ still hold after the layer is emptied.
    gameEnd = 1;
    if (Clip* layer = clip(kLayer)) layer->removeAllChildren();
    if (Clip* banner = clip(kBanner))
        game_.transition(*banner, TransitionParams::fly(TransitionDir::in, 6, 3));
    if (Clip* h = horse()) h->gotoAndStop(kFinished);
    stopGallop();
}

void HorseRideLevel::endpointFun() {
    objectBool = 0;
    // The cue that leads here runs inside eventFun, so the tick in progress still scrolls the
    // backdrop once after this cancel.
    if (tick_) tick_->cancel();
    setTrackAnim(kTrackRest);
    if (Clip* h = horse()) {
        h->gotoAndStop(kRest);
        game_.slide(*h, {{TweenProp::x, kHorseExitX}}, {3, easing::strongOut});
    }
    after(kLastPoseDelay, &HorseRideLevel::endpointFun2);
}

void HorseRideLevel::endpointFun2() {
    stopGallop();
    if (Clip* h = horse()) h->gotoAndStop(kLastPose);
    play("horsesound2");
    if (Clip* board = clip(kScoreBoard))
        game_.transition(*board, TransitionParams::fly(TransitionDir::out, 2));
    after(kResultDelay, &HorseRideLevel::stepthree1);
}

void HorseRideLevel::stepthree1() {
    if (!onLevel()) return;
    play("giftsound");
    Clip* panel = clip(kPanel);
    if (!panel) return;
    panel->gotoAndStop(kResultPanel);
    if (auto* next = game_.findIn<DisplayObject>(panel, kResultButton)) {
        Controls::arm(*next, &game_.hover());
        resultClick_ = game_.listenOnScreen(*next, events::tap, [this](Event&) { finishFunc3(); });
    }
    game_.transition(*panel, TransitionParams::fly(TransitionDir::in, 2));
    writeNumber(panel, kFinalScoreText, scoreCount, 44);
    if (Clip* stars = game_.findIn<Clip>(panel, kStars)) stars->gotoAndStop(starFrame(scoreCount));
}

void HorseRideLevel::finishFunc3() {
    if (!onLevel()) return;
    play("clicksound");
    // Cancelled before the screen change, so a second tap cannot run this step again.
    if (resultClick_) resultClick_->cancel();
    game_.selectNo3 = 1;
    game_.goToScreen(HorseGame::kResult);
}

}  // namespace pc
