/*
 * Advances the run by one tick: objects move left, hits and catches are tested, the progress clip
 * takes a step and the backdrop scrolls. A hit sets attacked_, which holds objects and progress
 * still until resetFun clears it after kHurtTime. Speeds come from the horse's pose cues, except
 * that a hit sets the stopped ones directly.
 */
#include "engine/display/Clip.h"
#include "games/horse/HorseGame.h"
#include "games/horse/HorseRideFrames.h"
#include "games/horse/HorseRideLevel.h"

namespace pc {

using namespace horseride;

namespace {

// A named direct child of `parent`, if there is one (poses and pictures without the part
// simply do not collide).
DisplayObject* part(DisplayObject* parent, const char* name) {
    // The cast of a null parent gives null, so a missing horse or pose passes through the chained
    // lookups as no collision.
    auto* c = dynamic_cast<Container*>(parent);
    return c ? c->childByName(name) : nullptr;
}

}  // namespace

void HorseRideLevel::eventFun() {
    Clip* h = horse();
    if (!gameEnd) {
        DisplayObject* pose = part(h, kPose);
        DisplayObject* body = part(pose, kHorseHit);
        // The loop ends at the first hit, so obstacles after it keep their place in that tick.
        for (std::size_t i = 1; i < objArr_.size() && !attacked_; ++i) {
            RunObject& obstacle = objArr_[i];
            obstacle.clip->setX(obstacle.clip->x() - horseSpeed);
            DisplayObject* harm = part(obstacle.clip.get(), kObstacleHit);
            if (body && harm && !obstacle.hitted && body->overlaps(*harm)) hitBy(obstacle);
        }
        // A hit above ends the horse's pose: look the parts up again.
        pose = part(h, kPose);
        const bool jumping = h && h->currentFrame() == kJumping;
        DisplayObject* reach = jumping ? part(pose, kHorseCatch) : nullptr;
        for (std::size_t i = 1; i < ptArr_.size() && !attacked_; ++i) {
            RunObject& item = ptArr_[i];
            item.clip->setX(item.clip->x() - horseSpeed);
            DisplayObject* prize = part(item.clip.get(), kItemHit);
            if (reach && prize && !item.hitted && reach->overlaps(*prize)) collect(item);
        }
    }
    // Ticks spent hurt are not counted, so a hit delays the end of the run instead of using it up.
    if (!attacked_) {
        setTrackAnim(kTrackRunning);
        // The progress clip's cues (no more objects, the end) run inside this step.
        if (Clip* track = trackHorse()) track->nextFrame();
    }
    if (Clip* bg = clip(kBackdrop)) {
        bg->setX(bg->x() - bgSpeed);
        // The reset is to a fixed x: a backdrop that lands 3 past the wrap point starts from the
        // same place as one that lands on it.
        if (bg->x() <= kBackdropWrap) bg->setX(kBackdropReset);
    }
}

void HorseRideLevel::hitBy(RunObject& obstacle) {
    // Marked for good, so the fading obstacle cannot hurt the horse again once the run resumes.
    obstacle.hitted = true;
    attacked_ = true;
    stopGenerator();
    game_.slide(*obstacle.clip, {{TweenProp::alpha, 0}}, SlideParams{1});
    if (Clip* h = horse()) h->gotoAndStop(kHurt);
    play("wrongsound");
    stopGallop();
    setSpeeds(kStopped.bg, kStopped.horse);
    setTrackAnim(kTrackHurt);
    after(kHurtTime, &HorseRideLevel::resetFun);
}

void HorseRideLevel::collect(RunObject& item) {
    item.hitted = true;
    play("bubblesound");
    scoreCount += kItemPoints;
    writeNumber(clip(kScoreBoard), kScoreText, scoreCount, 30);
    Clip& c = *item.clip;
    // The slide leaves x alone because eventFun goes on moving the caught item. An item at y 300
    // rises to 200 while it grows and fades.
    game_.slide(c,
                {{TweenProp::y, c.y() - 100},
                 {TweenProp::scaleX, c.scaleX() + 0.5},
                 {TweenProp::scaleY, c.scaleY() + 0.5},
                 {TweenProp::alpha, 0}},
                {0.8, easing::backIn});
}

void HorseRideLevel::resetFun() {
    setTrackAnim(kTrackRunning);
    attacked_ = false;
    // Entering the running pose fires its cue, which restores the running speeds and the gallop
    // sound.
    if (Clip* h = horse()) h->gotoAndStop(kRunning);
    after(kBoostDelay, &HorseRideLevel::resetFun01);
    startGenerator(kAfterHitPeriod);
}

void HorseRideLevel::resetFun01() {
    // Uses the jumping speeds as the boost; they last until a pose cue sets speeds again, as
    // landing from a jump does.
    speedFun01();
}

}  // namespace pc
