#include "games/lion/LionCareLevel.h"

#include <cmath>

#include "engine/display/Clip.h"
#include "engine/util/Random.h"
#include "games/lion/LionGame.h"
#include "shell/controls/Controls.h"
#include "shell/toolkit/StepChain.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

namespace {

constexpr const char* kScreen = "level1";
constexpr double kParkX = 1500;

// Cursor frames of the carried things.
constexpr int kToy1 = 45, kFood = 46, kTool1 = 47, kToy3 = 48, kToy4 = 49, kToy5 = 50, kTool2 = 51, kToy6 = 52,
              kDropper = 53, kTool3 = 54, kCub = 55;

// Cursor frame and hint-arrow frame of toys 1 to 6 when picked up.
constexpr int kToyCursor[] = {0, kToy1, kFood, kToy3, kToy4, kToy5, kToy6};
constexpr int kToyArrow[] = {0, 4, 3, 4, 4, 4, 5};
constexpr int kToolCursor[] = {0, kTool1, kTool2, kTool3};
constexpr int kToolArrow[] = {0, 3, 3, 6};

TransitionSpec zoom(TransitionDir dir) { return {TransitionKind::zoom, dir, 1, easing::strongOut, 4}; }
TransitionSpec fly(TransitionDir dir, int point) { return {TransitionKind::fly, dir, 1, easing::strongOut, point}; }

// "toyMc3" with prefix "toyMc" -> 3; 0 when the name is not prefix + one digit.
int numbered(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    char d = name.back();
    return d >= '1' && d <= '9' ? d - '0' : 0;
}

}  // namespace

LionCareLevel::LionCareLevel(LionGame& game) : game_(game) { bindCues(); }

int LionCareLevel::daydreamFrame(double r) { return static_cast<int>(std::floor(r + 0.5)); }

bool LionCareLevel::onLevel() const { return game_.screen() == kScreen; }

void LionCareLevel::after(double ms, void (LionCareLevel::*step)()) {
    game_.ownForScreen(StepChain(game_, kScreen).after(ms, [this, step] { (this->*step)(); }));
}

Clip* LionCareLevel::clip(const std::string& name) const { return game_.find<Clip>(name); }
Clip* LionCareLevel::toy(int n) const { return clip("toyMc" + std::to_string(n)); }
Clip* LionCareLevel::tool(int n) const { return clip("toolMc" + std::to_string(n)); }

DisplayObject* LionCareLevel::arrowTarget() const {
    Clip* arrow = game_.lookup<Clip>("arrowMc");
    return arrow ? arrow->findDescendantAs<DisplayObject>("hitClip") : nullptr;
}

std::unique_ptr<ToolCursor> LionCareLevel::cursor() const {
    Clip* drag = game_.lookup<Clip>("dragMc");
    return drag ? std::make_unique<ToolCursor>(game_, *drag, "hit", kParkX) : nullptr;
}

void LionCareLevel::play(const std::string& player) { game_.bank().play(player); }
void LionCareLevel::stopSlot(const std::string& slot) { game_.bank().stopSlot(slot); }

void LionCareLevel::setArrow(int frame) {
    if (Clip* a = clip("arrowMc")) a->gotoAndStop(frame);
}

void LionCareLevel::setLion(int frame) {
    if (Clip* l = clip("lionMc")) l->gotoAndStop(frame);
}

void LionCareLevel::lionFliesIn(int startPoint) {
    if (Clip* l = clip("lionMc")) {
        l->gotoAndStop(1);
        game_.transition(*l, fly(TransitionDir::in, startPoint));
    }
}

void LionCareLevel::waitFor(Clip* thing, int frame) {
    if (!thing) return;
    thing->setTakesTaps(true);
    if (frame) thing->gotoAndStop(frame);
}

void LionCareLevel::restThing(Clip* thing) {
    if (!thing) return;
    thing->setTakesTaps(false);
    thing->gotoAndStop(1);
}

void LionCareLevel::openWish(int wish) {
    play("correctsound");
    if (Clip* d = clip("dreamMc")) {
        d->gotoAndStop(wish);
        game_.transition(*d, zoom(TransitionDir::in));
    }
}

void LionCareLevel::openPanelWish(int wish, int n) {
    play("correctsound");
    Clip* d = clip("dreamMc");
    if (d) d->gotoAndStop(wish);
    play("panelsound");
    if (d) game_.transition(*d, zoom(TransitionDir::in));
    if (Clip* panel = clip("panelMc")) game_.transition(*panel, fly(TransitionDir::in, 4));
    waitFor(tool(n), 2);
}

void LionCareLevel::closeWishBubble() {
    if (Clip* d = clip("dreamMc")) game_.transition(*d, zoom(TransitionDir::out));
}

// ---- entry ----

void LionCareLevel::setup() {
    clockCount = dreamCount = foodCount = oilCount = 0;

    for (const char* n : {"panelMc", "tyreAnim", "finalMc"})
        if (Clip* c = clip(n)) c->setVisible(false);
    for (const char* n : {"dreamMc", "dreamMc1"})
        if (Clip* c = clip(n)) c->gotoAndStop("end");
    if (Clip* f = clip("finalMc"))
        if (auto* next = game_.findIn<DisplayObject>(f, "nextBut1")) Controls::arm(*next, &game_.hover());

    // The screen is rebuilt when entered from another screen; these resets matter only when
    // the set-up runs again on the screen already shown.
    if (auto c = cursor()) c->release();
    for (const char* slot : {"dryersoundChannel", "timesoundChannel", "ridesoundChannel"}) stopSlot(slot);
    setArrow(1);
    for (const char* n : {"clockMc", "oilMc1", "oilMc2", "tyreAnim"})
        if (Clip* c = clip(n)) c->gotoAndStop(1);
    if (Clip* l = clip("lionMc")) l->setVisible(true);
    setLion(1);

    play("fallsound");
    if (Clip* l = clip("lionMc")) game_.transition(*l, fly(TransitionDir::in, 4));

    for (int n = 1; n <= 7; ++n)
        if (Clip* t = toy(n)) {
            Controls::arm(*t, &game_.hover());
            t->setTakesTaps(false);
            t->gotoAndStop(1);
            t->setVisible(false);
        }
    for (int n = 1; n <= 3; ++n)
        if (Clip* t = tool(n)) {
            Controls::arm(*t, &game_.hover());
            t->setTakesTaps(false);
            t->gotoAndStop(1);
        }
    // The toy reveal is the screen's unnamed clip; it plays from frame 1 at every entry.
    if (auto* screen = game_.lookup<Clip>("careScreen"))
        for (auto& child : screen->children())
            if (auto* c = dynamic_cast<Clip*>(child.get()); c && c->symbol().name == "LionCareReveal" &&
                                                            c->currentFrame() != 1)
                c->gotoAndPlay(1);

    after(2000, &LionCareLevel::startFun1);

    down_ = game_.ownForScreen(game_.listenStage(events::pointerDown, [this](Event& e) { downFun1(e); }));
    up_ = game_.ownForScreen(game_.listenStage(events::pointerUp, [this](Event& e) { upFun1(e); }));
}

// ---- frame cues ----

void LionCareLevel::bindCues() {
    auto sound = [this](const char* symbol, std::initializer_list<int> frames, const char* player) {
        for (int f : frames)
            game_.symbolCue(symbol, f, [this, player](Clip&) {
                if (onLevel()) play(player);
            });
    };
    auto endCue = [this](const char* symbol, int frame, std::function<void()> then) {
        game_.symbolCue(symbol, frame, [this, then = std::move(then)](Clip& c) {
            c.stop();
            if (onLevel() && then) then();
        });
    };

    // Toy 1: yarn.
    sound("LionCareToy1Anim", {2}, "toysud1sound");
    endCue("LionCareToy1Anim", 251, [this] { stepone1(); });
    // Toy 3: bone.
    sound("LionCareToy3Anim", {33}, "toysud1sound");
    sound("LionCareToy3Anim", {43, 67, 109, 137}, "jumpsound");
    endCue("LionCareToy3Anim", 165, [this] { stepone9(); });
    // Toy 4: stuffed bird.
    sound("LionCareToy4Anim", {29, 36}, "atttacksound");
    endCue("LionCareToy4Anim", 93, [this] { stepone13(); });
    // Toy 5: toy car.
    endCue("LionCareToy5Anim", 120, [this] { stepone15(); });
    // Eating.
    sound("LionCareEatAnim", {2, 8}, "eatsound");
    endCue("LionCareEatAnim", 25, {});
    // The clock times panel tools 1 and 2.
    endCue("LionCareClock", 1, {});
    sound("LionCareClock", {10}, "timesound");
    game_.symbolCue("LionCareClock", 107, [this](Clip&) {
        if (onLevel()) stopSlot("timesoundChannel");
    });
    endCue("LionCareClock", 110, [this] {
        if (clockCount == 1) stepone5();
        else if (clockCount == 2) stepone17();
    });
    // Oil spots.
    endCue("LionCareOilSpot", 1, {});
    sound("LionCareOilSpot", {3, 10, 18}, "dropsound");
    endCue("LionCareOilSpot", 27, [this] { stepone20(); });
    // The tyre spray.
    endCue("LionCareTyre", 1, {});
    sound("LionCareTyre", {7, 22, 43, 62, 80, 101, 116, 133, 146, 164}, "spraysound");
    endCue("LionCareTyre", 170, [this] { stepone22(); });
    // The cub's idle loops.
    sound("LionCareIdleLoop1", {3, 15}, "dropsound");
    sound("LionCareIdleLoop2", {4, 16}, "dropsound");
    sound("LionCareIdleLoop3", {13, 42}, "jumpsound");

    // The toy reveal zooms the toys in one by one.
    struct Reveal {
        int frame, toy;
        bool sound;
    };
    for (Reveal r : {Reveal{4, 6, true}, Reveal{12, 1, false}, Reveal{21, 3, false}, Reveal{30, 4, true},
                     Reveal{39, 2, false}, Reveal{46, 5, false}, Reveal{54, 7, false}})
        game_.symbolCue("LionCareReveal", r.frame, [this, r](Clip& c) {
            if (r.frame == 54) c.stop();
            if (!onLevel()) return;
            if (r.sound) play("toolsound");
            if (Clip* t = toy(r.toy)) game_.transition(*t, zoom(TransitionDir::in));
        });
}

// ---- carrying ----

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
    if (int n = numbered(name, "toyMc"); n >= 1 && n <= 6) pickUpToy(n);
    else if (n == 7) pickUpDropper();
    else if (int t = numbered(name, "toolMc"); t >= 1 && t <= 3) pickUpTool(t);
    else if (name == "hitClip") pickUpCub();
    else if (name == "nextBut1") nextBut1();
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
    if (Clip* panel = clip("panelMc")) game_.transition(*panel, fly(TransitionDir::out, 4));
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
    if (down_) down_->cancel();
    if (up_) up_->cancel();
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
            game_.transition(*clock, fly(TransitionDir::in, 4));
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

// ---- the chain ----

void LionCareLevel::startFun1() {
    if (!onLevel()) return;
    openWish(1);
    waitFor(toy(1), 2);
}

void LionCareLevel::stepone1() {
    if (!onLevel()) return;
    stopSlot("dryersoundChannel");
    restThing(toy(1));
    play("fallsound");
    lionFliesIn(6);
    after(1000, &LionCareLevel::stepone10);
}

void LionCareLevel::stepone10() {
    if (!onLevel()) return;
    play("bubblesound");
    if (Clip* d = clip("dreamMc1")) {
        d->gotoAndStop(daydreamFrame(1 + 4 * game_.random().uniform()));
        game_.transition(*d, zoom(TransitionDir::in));
    }
    after(2400, &LionCareLevel::stepone11);
}

void LionCareLevel::stepone11() {
    if (!onLevel()) return;
    play("dressupsound");
    if (Clip* d = clip("dreamMc1")) game_.transition(*d, zoom(TransitionDir::out));
    ++dreamCount;
    switch (dreamCount) {
    case 1: stepone2(); break;
    case 2: stepone8(); break;
    case 3: stepone12(); break;
    case 4: stepone16(); break;
    case 5: stepone18(); break;
    default: break;
    }
}

void LionCareLevel::stepone2() {
    if (!onLevel()) return;
    play("correctsound");
    setArrow(2);
    if (Clip* d = clip("dreamMc")) {
        d->gotoAndStop(2);
        game_.transition(*d, zoom(TransitionDir::in));
    }
    waitFor(toy(2), 0);
}

void LionCareLevel::stepone3() {
    if (!onLevel()) return;
    setLion(1);
    ++foodCount;
    if (foodCount == 1) after(1000, &LionCareLevel::stepone2);
    else if (foodCount == 2) after(1000, &LionCareLevel::stepone4);
}

void LionCareLevel::stepone4() {
    if (!onLevel()) return;
    openPanelWish(3, 1);
}

void LionCareLevel::stepone5() {
    if (!onLevel()) return;
    restThing(tool(1));
    setLion(1);
    if (Clip* clock = clip("clockMc")) game_.transition(*clock, fly(TransitionDir::out, 4));
    after(1000, &LionCareLevel::stepone6);
}

void LionCareLevel::stepone6() {
    if (!onLevel()) return;
    setLion(9);
    after(2100, &LionCareLevel::stepone7);
}

void LionCareLevel::stepone7() {
    if (!onLevel()) return;
    setLion(1);
    after(1000, &LionCareLevel::stepone10);
}

void LionCareLevel::stepone8() {
    if (!onLevel()) return;
    openWish(4);
    waitFor(toy(3), 2);
}

void LionCareLevel::stepone9() {
    if (!onLevel()) return;
    stopSlot("dryersoundChannel");
    restThing(toy(3));
    setLion(1);
    after(1000, &LionCareLevel::stepone10);
}

void LionCareLevel::stepone12() {
    if (!onLevel()) return;
    openWish(5);
    waitFor(toy(4), 2);
}

void LionCareLevel::stepone13() {
    if (!onLevel()) return;
    restThing(toy(4));
    setLion(1);
    after(1000, &LionCareLevel::stepone14);
}

void LionCareLevel::stepone14() {
    if (!onLevel()) return;
    openWish(6);
    waitFor(toy(5), 2);
}

void LionCareLevel::stepone15() {
    if (!onLevel()) return;
    stopSlot("ridesoundChannel");
    restThing(toy(5));
    play("fallsound");
    lionFliesIn(6);
    after(1000, &LionCareLevel::stepone10);
}

void LionCareLevel::stepone16() {
    if (!onLevel()) return;
    openPanelWish(7, 2);
}

void LionCareLevel::stepone17() {
    if (!onLevel()) return;
    restThing(tool(2));
    setLion(1);
    if (Clip* clock = clip("clockMc")) game_.transition(*clock, fly(TransitionDir::out, 4));
    after(1000, &LionCareLevel::stepone10);
}

void LionCareLevel::stepone18() {
    if (!onLevel()) return;
    openWish(8);
    waitFor(toy(6), 2);
}

void LionCareLevel::stepone19() {
    if (!onLevel()) return;
    openWish(9);
    waitFor(toy(7), 2);
}

void LionCareLevel::stepone20() {
    if (!onLevel()) return;
    ++oilCount;
    if (oilCount == 2) {
        stopDragFun1();
        restThing(toy(7));
        after(1000, &LionCareLevel::stepone21);
    } else if (oilCount < 2) {
        // The dropper comes back into the hand for the second spot.
        if (Clip* d = clip("dragMc")) d->gotoAndStop(kDropper);
        startDragFun1();
    }
}

void LionCareLevel::stepone21() {
    if (!onLevel()) return;
    openPanelWish(10, 3);
}

void LionCareLevel::stepone22() {
    if (!onLevel()) return;
    if (Clip* l = clip("lionMc")) l->setVisible(true);
    play("fallsound");
    lionFliesIn(6);
    after(1000, &LionCareLevel::stepone24);
}

void LionCareLevel::stepone23() {
    if (!onLevel()) return;
    setArrow(7);
    if (DisplayObject* spot = arrowTarget()) {
        spot->setArmed(true);
        spot->setTakesTaps(true);
    }
}

void LionCareLevel::stepone24() {
    if (!onLevel()) return;
    setLion(9);
    after(1000, &LionCareLevel::stepone25);
}

void LionCareLevel::stepone25() {
    if (!onLevel()) return;
    setLion(1);
    play("giftsound");
    if (Clip* f = clip("finalMc")) game_.transition(*f, fly(TransitionDir::in, 6));
}

}  // namespace pc
