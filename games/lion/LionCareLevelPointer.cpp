// The care screen's two screen-wide pointer handlers: what a pointer-down picks up and what a
// pointer-up does with the carried thing.
#include "engine/display/Clip.h"
#include "games/lion/LionCareFrames.h"
#include "games/lion/LionCareLevel.h"
#include "games/lion/LionGame.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

using namespace lioncare;

namespace {

// Cursor frame and hint-arrow frame of toys 1 to 6 when picked up.
constexpr int kToyCursor[] = {0, kToy1, kFood, kToy3, kToy4, kToy5, kToy6};
constexpr int kToyArrow[] = {0, 4, 3, 4, 4, 4, 5};
constexpr int kToolCursor[] = {0, kTool1, kTool2, kTool3};
constexpr int kToolArrow[] = {0, 3, 3, 6};

// "toyMc3" with prefix "toyMc" -> 3; 0 when the name is not prefix + one digit.
int numbered(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    char d = name.back();
    return d >= '1' && d <= '9' ? d - '0' : 0;
}

}  // namespace

void LionCareLevel::startDragFun1() {
    if (!onLevel()) return;
    if (auto c = cursor()) {
        if (Clip* d = c->clip()) d->setVisible(true);
        c->follow();
        c->hidePointer();
    }
}

void LionCareLevel::stopDragFun1() {
    if (!onLevel()) return;
    if (auto c = cursor()) c->release();
}

// ---- pointer-down ----

void LionCareLevel::downFun1(Event& e) {
    if (!onLevel() || !e.target || !e.target->armed()) return;
    const std::string& name = e.target->name();
    if (int n = numbered(name, "toyMc"); n >= 1 && n <= 6)
        pickUpToy(n);
    else if (n == 7)
        pickUpDropper();
    else if (int t = numbered(name, "toolMc"); t >= 1 && t <= 3)
        pickUpTool(t);
    else if (name == "hitClip")
        pickUpCub();
    else if (name == "nextBut1")
        nextBut1();
}

void LionCareLevel::pickUpToy(int n) {
    play("clicksound");
    if (Clip* d = clip("dragMc")) d->gotoAndStop(kToyCursor[n]);
    startDragFun1();
    if (Clip* t = toy(n)) t->gotoAndStop(3);
    setArrow(kToyArrow[n]);
}

void LionCareLevel::pickUpDropper() {
    play("clicksound");
    if (Clip* d = clip("dragMc")) d->gotoAndStop(kDropper);
    startDragFun1();
    if (Clip* t = toy(7)) t->gotoAndStop(3);
    // Only a spot that has not had its drop yet waits for one: a spot that played (or is
    // playing) must not be offered again when the dropper is taken up once more.
    for (const char* n : {"oilMc1", "oilMc2"})
        if (Clip* s = clip(n); s && s->currentFrame() == 1) s->gotoAndStop(2);
    closeWishBubble();
}

void LionCareLevel::pickUpTool(int n) {
    play("clicksound");
    if (Clip* d = clip("dragMc")) d->gotoAndStop(kToolCursor[n]);
    startDragFun1();
    if (Clip* t = tool(n)) t->gotoAndStop(3);
    setArrow(kToolArrow[n]);
    play("panelsound");
    closeWishBubble();
    if (Clip* panel = clip("panelMc"))
        game_.transition(*panel, TransitionParams::fly(TransitionDir::out, 4));
}

void LionCareLevel::pickUpCub() {
    play("clicksound");
    Clip* arrow = clip("arrowMc");
    if (!arrow || arrow->currentFrame() != 7) return;
    setArrow(8);
    if (Clip* d = clip("dragMc")) d->gotoAndStop(kCub);
    startDragFun1();
    if (Clip* l = clip("lionMc")) l->setVisible(false);
}

void LionCareLevel::nextBut1() {
    play("clicksound");
    rules_.stop();
    game_.selectNo1 = 1;
    game_.goToScreen("selectPage");
}

// ---- pointer-up ----

void LionCareLevel::upFun1(Event&) {
    if (onLevel()) putDown();
}

void LionCareLevel::putDown() {
    auto c = cursor();
    if (!c) return;
    const int carried = c->frame();
    if (carried == kDropper) {
        putDownDropper(*c);
        return;
    }
    DisplayObject* target = arrowTarget();
    const bool hit = target && c->overlaps(*target);

    // A toy released away from the cub goes back to the shelf; anything else stays in hand.
    auto returnToy = [&](int n, int frame, int arrow) {
        stopDragFun1();
        if (Clip* t = toy(n)) t->gotoAndStop(frame);
        setArrow(arrow);
    };
    auto applied = [&] {
        play("clicksound");
        stopDragFun1();
    };
    auto startClock = [&](int count) {
        clockCount = count;
        if (Clip* clock = clip("clockMc")) {
            clock->gotoAndPlay(2);
            game_.transition(*clock, TransitionParams::fly(TransitionDir::in, 4));
        }
    };

    switch (carried) {
        case kToy1:
        case kToy3:
        case kToy4:
        case kToy5: {
            const int n = carried == kToy1 ? 1 : carried == kToy3 ? 3 : carried == kToy4 ? 4 : 5;
            if (!hit) {
                returnToy(n, n == 1 ? 1 : 2, 1);
                return;
            }
            applied();
            const int pose = n == 1 ? 8 : n + 2;
            Clip* lion = clip("lionMc");
            // The ride's loop starts with the ride; putting the car down again mid-ride keeps the
            // one loop the ride's end stops.
            const bool riding = n == 5 && lion && lion->currentFrame() == 7;
            setLion(pose);
            if (n == 5 && !riding) play("rider1sound");
            setArrow(1);
            closeWishBubble();
            return;
        }
        case kFood:
            if (!hit) {
                returnToy(2, 1, 2);
                return;
            }
            applied();
            setLion(2);
            setArrow(1);
            if (Clip* t = toy(2)) t->setTakesTaps(false);
            closeWishBubble();
            after(1200, &LionCareLevel::stepone3);
            return;
        case kTool1:
        case kTool2:
            if (!hit) return;
            applied();
            setLion(carried == kTool1 ? 3 : 4);
            setArrow(1);
            closeWishBubble();
            startClock(carried == kTool1 ? 1 : 2);
            return;
        case kToy6:
            if (!hit) {
                returnToy(6, 2, 1);
                return;
            }
            applied();
            setArrow(1);
            if (Clip* tyre = clip("tyreAnim")) {
                tyre->gotoAndStop(1);
                tyre->setVisible(true);
            }
            if (Clip* t = toy(6)) t->setTakesTaps(false);
            closeWishBubble();
            after(1000, &LionCareLevel::stepone19);
            return;
        case kTool3:
            if (!hit) return;
            applied();
            if (Clip* tyre = clip("tyreAnim")) tyre->gotoAndStop(2);
            setArrow(1);
            after(1000, &LionCareLevel::stepone23);
            return;
        case kCub:
            if (!hit) return;
            applied();
            if (Clip* tyre = clip("tyreAnim")) tyre->gotoAndPlay(3);
            setArrow(1);
            return;
        default:
            return;  // empty hand
    }
}

void LionCareLevel::putDownDropper(ToolCursor& c) {
    for (const char* n : {"oilMc1", "oilMc2"}) {
        Clip* spot = clip(n);
        if (!spot || spot->currentFrame() != 2 || !c.overlaps(*spot)) continue;
        play("clicksound");
        stopDragFun1();
        setArrow(1);
        spot->gotoAndPlay(2);
        return;  // one release serves one spot
    }
}

}  // namespace pc
