// The grooming's three screen-wide pointer rules: what a pointer-down taps, what a pointer-up
// drops or uses, and how a pointer-move rubs the tool in hand over its target.
#include "engine/display/Clip.h"
#include "games/puppy/PuppyGame.h"
#include "games/puppy/PuppyGroomFrames.h"
#include "games/puppy/PuppyGroomPage.h"
#include "shell/controls/Controls.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

using namespace puppygroom;

// ---- pointer-down ----

void PuppyGroomPage::downfun2(Event& e) {
    if (!onScreen() || !e.target || !e.target->armed()) return;
    const std::string name = e.target->name();
    auto* tapped = dynamic_cast<Clip*>(e.target);
    const bool available = tapped && tapped->currentFrame() == 2;
    Clip* a = arrow();
    const int arrowFrame = a ? a->currentFrame() : 0;
    if (name == "menuBut02")
        leaveToMap();
    else if (name == "nextBut")
        nextBut();
    else if (name == "hitMc1" && arrowFrame == 2)
        tapPaste();
    else if (name == "hitMc3" && arrowFrame == 4)
        tapToolWithPaste();
    else if ((name == "Ic1" || name == "Ic2") && available)
        tapIcon(name);
    else if (available)
        tapTool(name);
}

void PuppyGroomPage::leaveToMap() {
    game_.leaveWithToolInHand(rules_);
}

void PuppyGroomPage::nextBut() {
    play("rollsound1");
    rules_.stop();
    game_.goToScreen(PuppyGame::kMap);
}

bool PuppyGroomPage::tapTool(const std::string& name) {
    if (name == "toolM1") {
        // The paste close-up comes in; toolM1 waits there for the paste.
        play("rollsound");
        if (Clip* t = clip(name)) takeTool(*t);
        zoomPanel(kZoomPaste);
        after(500, &PuppyGroomPage::funBB2);
    } else if (name == "toolM2") {
        pickUp(name, kRubFoamOn);
        play("appear1sound");
        panelsIn(2, 3);
        showArrow(5);
    } else if (name == "toolM3") {
        pickUp(name, kRubToolM3);
        play("appear1sound");
        panelsIn(3, 4);
        showArrow(6);
    } else if (name == "toolM4") {
        pickUp(name, kCarryScissors);
        setFrame(rounds(), kRoundsCircles);
    } else if (name == "toolM5") {
        pickUp(name, kCarrySpray);
        setFrame(rounds(), kRoundsSpray1);
    } else if (name == "toolM6") {
        pickUp(name, kRubCoat);
        play("appear1sound");
        panelsIn(4, 5);
    } else if (name == "toolM7") {
        // The paw close-up comes in with every nail waiting for the clipper.
        pickUp(name, kCarryClipper);
        zoomPanel(kZoomPaw);
        setNails("nn", kNailWaiting);
    } else if (name == "toolM8") {
        pickUp(name, kRubPolish);
        play("appear1sound");
        panelsIn(5, 6);
        setNails("Np", 2);
    } else {
        return false;
    }
    return true;
}

void PuppyGroomPage::tapIcon(const std::string& name) {
    Clip* i = icon(name);
    if (!i) return;
    play("rollsound");
    i->setTakesTaps(false);
    i->gotoAndStop(kIconInHand);
    game_.hover().detach(*i);
    const bool first = name == "Ic1";
    carry(first ? kCarryDecor1 : kCarryDecor2);
    setNails(first ? "Nc" : "Nss", kNailWaiting);
}

void PuppyGroomPage::tapPaste() {
    if (DisplayObject* spot = arrowPart("hitMc1")) Controls::disarm(*spot);
    play("rollsound");
    carry(kCarryPaste);
    setFrame(paste(), kPasteTaken);
    showArrow(3);
}

void PuppyGroomPage::tapToolWithPaste() {
    if (DisplayObject* spot = arrowPart("hitMc3")) Controls::disarm(*spot);
    play("rollsound");
    carry(kRubFoam);
    setFrame(paste(), kPasteToolTaken);
    play("appearsound");
    zoomPanelOut();
    showArrow(1);
    panelsIn(1, 2);
}

// ---- pointer-up ----

void PuppyGroomPage::upfun2(Event&) {
    if (!onScreen()) return;
    auto c = game_.toolCursor();
    if (!c) return;
    switch (c->frame()) {
        case kCarryPaste:
            dropPaste(*c);
            break;
        case kCarrySpray:
            spray(*c);
            break;
        case kCarryScissors:
            cut(*c);
            break;
        case kCarryClipper:
            clipNail(*c);
            break;
        case kCarryDecor1:
            decorate(*c, "Nc", &PuppyGroomPage::funBB27);
            break;
        case kCarryDecor2:
            decorate(*c, "Nss", &PuppyGroomPage::funBB29);
            break;
        default:
            break;  // an empty hand or a rubbing tool
    }
}

void PuppyGroomPage::dropPaste(ToolCursor& c) {
    Clip* a = arrow();
    DisplayObject* target = arrowPart("hitMc2");
    if (!a || a->currentFrame() != 3 || !target || !c.overlaps(*target)) return;
    play("rollsound");
    releaseTool();
    showArrow(1);
    // The paste goes onto toolM1; the animation's last frame moves on.
    setFrame(paste(), kPasteOnTool);
}

void PuppyGroomPage::spray(ToolCursor& c) {
    Clip* r = rounds();
    if (!r) return;
    const int target = r->currentFrame();
    if (target < kRoundsSpray1 || target > kRoundsSpray1 + 2 || !c.overlaps(*r)) return;
    play("rollsound");
    releaseTool();
    r->gotoAndStop(1);
    // Spray 1, 2 or 3 plays by itself; its last frame puts the spray back in hand.
    setFrame(puppyPart("waterSpray"), 2 + (target - kRoundsSpray1));
}

void PuppyGroomPage::cut(ToolCursor& c) {
    Clip* r = rounds();
    if (!r || r->currentFrame() != kRoundsCircles) return;
    // One cut per pointer-up: the lowest uncut tuft whose circle the scissors touch.
    for (int k = 1; k <= kTufts; ++k) {
        Clip* tuft = puppyPart("extraHair" + std::to_string(k));
        auto* circle = game_.findIn<DisplayObject>(r, "round" + std::to_string(k));
        if (!tuft || !circle || tuft->currentFrame() != 1 || !c.overlaps(*circle)) continue;
        play("rollsound");
        if (Clip* snip = game_.findIn<Clip>(c.clip(), "sci")) snip->gotoAndPlay(2);
        circle->setVisible(false);
        tuft->gotoAndStop(2);
        after(500, &PuppyGroomPage::funBB17);
        return;
    }
}

void PuppyGroomPage::clipNail(ToolCursor& c) {
    // One nail per pointer-up: the lowest waiting nail the clipper touches.
    for (int k = 1; k <= kNails; ++k) {
        Clip* n = nail("nn", k);
        if (!n || n->currentFrame() != kNailWaiting || !c.overlaps(*n)) continue;
        play("rollsound");
        if (Clip* snip = game_.findIn<Clip>(c.clip(), "yy")) snip->gotoAndPlay(2);
        n->gotoAndStop(kNailDone);
        after(500, &PuppyGroomPage::funBB23);
        return;
    }
}

void PuppyGroomPage::decorate(ToolCursor& c, const char* prefix, void (PuppyGroomPage::*step)()) {
    // Every waiting nail the decoration touches takes it, each counting once.
    for (int k = 1; k <= kNails; ++k) {
        Clip* n = nail(prefix, k);
        if (!n || n->currentFrame() != kNailWaiting) continue;
        auto* area = game_.findIn<DisplayObject>(n, "hit");
        if (!area || !c.overlaps(*area)) continue;
        play("rollsound");
        n->gotoAndStop(kNailDone);
        game_.transition(*n, TransitionParams::photo(TransitionDir::in));
        after(500, step);
    }
}

// ---- pointer-move ----

namespace {
constexpr const char* kCornerNames[] = {"snd_mc", "snd_mc1", "menuBut02"};
constexpr int kNoTool[] = {1};
constexpr CornerSet kGroomCorners{kCornerNames, kNoTool};
}  // namespace

void PuppyGroomPage::moveFun3(Event&) {
    if (!onScreen()) return;
    auto c = game_.toolCursor();
    // The corner controls take over only where the cursor has its contact area: an empty
    // hand has none, and then nothing rubs either.
    if (!c || !c->hasHit()) return;
    // Nothing moves from here to the overlap checks: the hit child's box serves them all.
    const DisplayObject& hit = *c->hit();
    const Rect hitBox = hit.stageBounds();
    game_.keepCornersUsable(kGroomCorners, hit, hitBox);
    if (!onScreen()) return;
    if (c->frame() == kRubPolish)
        polish(hitBox);
    else
        rub(*c, hitBox);
}

void PuppyGroomPage::rub(ToolCursor& c, const Rect& hitBox) {
    // What a qualifying move needs and steps: the target, the guarding clip and the frame it
    // must stand before, the bar, the clip worked with it and the cursor's working child.
    DisplayObject* target = nullptr;
    Clip* guard = nullptr;
    int before = 0;
    int bar = 0;
    Clip* worked = nullptr;
    const char* working = nullptr;
    KeptLookup<Clip>* workingPart = nullptr;
    switch (c.frame()) {
        case kRubFoam:
            worked = guard = kept_.foam.get([this] { return puppyPart("bubbleS"); });
            target = guard;
            before = kFoamFirst;
            bar = 1;
            break;
        case kRubFoamOn:
            worked = guard = kept_.foam.get([this] { return puppyPart("bubbleS"); });
            target = kept_.foamOnTarget.get([this] { return arrowPart("hitMc3"); });
            before = kFoamEnd;
            bar = 2;
            break;
        case kRubToolM3:
            // The bar itself guards and ends this use.
            target = kept_.toolM3Target.get([this] { return arrowPart("hitMc4"); });
            guard = loadBar(3);
            before = kToolM3Frames;
            bar = 3;
            workingPart = &kept_.toolM3Part;
            working = "ss";
            break;
        case kRubCoat:
            worked = guard = kept_.coat.get([this] { return puppyPart("hairM"); });
            target = guard;
            before = kCoatFrames;
            bar = 4;
            workingPart = &kept_.coatPart;
            working = "pp";
            break;
        default:
            return;  // nothing that rubs
    }
    Clip* workingChild =
        working ? workingPart->get([&] { return game_.findIn<Clip>(c.clip(), working); }) : nullptr;
    if (!target || !guard || guard->currentFrame() >= before ||
        !hitBox.intersects(target->stageBounds())) {
        setFrame(workingChild, 1);
        return;
    }
    setFrame(workingChild, 2);
    // The bar first: the worked clip's cue may end the use inside this move.
    stepOn(loadBar(bar));
    stepOn(worked);
}

void PuppyGroomPage::polish(const Rect& hitBox) {
    // One nail per move: the lowest unfinished nail the brush touches.
    for (int k = 1; k <= kNails; ++k) {
        Clip* n = nailAt(kPolished, k);
        if (!n || n->currentFrame() >= kPolishEnd || !hitBox.intersects(n->stageBounds())) continue;
        stepOn(loadBar(5));
        stepOn(n);
        return;
    }
}

}  // namespace pc
