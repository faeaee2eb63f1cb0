// The bath's three screen-wide pointer rules: what a pointer-down taps, what a pointer-up drops
// and how a pointer-move rubs the tool in hand over its target.
#include <array>

#include "engine/display/Clip.h"
#include "games/puppy/PuppyBathFrames.h"
#include "games/puppy/PuppyBathPage.h"
#include "games/puppy/PuppyGame.h"
#include "shell/controls/Controls.h"
#include "shell/toolkit/Rubbing.h"
#include "shell/toolkit/ToolCursor.h"
#include "shell/toolkit/ToolIcon.h"

namespace pc {

using namespace puppybath;

// ---- pointer-down ----

void PuppyBathPage::clickFunc3(Event& e) {
    if (!onScreen() || !e.target || !e.target->armed()) return;
    const std::string name = e.target->name();
    if (name == "menuBut01")
        menuBut01();
    else if (name == "nextBut")
        nextBut();
    else if (name == "icon001")
        tapCapIcon();
    else if (!tapSpot(name))
        tapTool(name);
}

void PuppyBathPage::menuBut01() {
    game_.leaveWithToolInHand(rules_);
}

void PuppyBathPage::nextBut() {
    play("rollsound1");
    rules_.stop();
    game_.goToScreen(PuppyGame::kMap);
}

// Puts the tapped tool in hand; the answer is false when the name is no tool of the bath. The
// cursor frame chosen here decides what happens next: clickFunc31() drops the kCarry frames on the
// arrow's target, while rub() works the kRub frames until completeRub() puts the tool back.
bool PuppyBathPage::tapTool(const std::string& name) {
    if (name == "tool04") {
        pickUp(name, kCarryDuck, 4);
        setFrame(clip("textmc"), kTextNone);
    } else if (name == "tool03") {
        pickUp(name, kCarryBoat, 5);
        setFrame(clip("textmc"), kTextNone);
    } else if (name == "tool01") {
        pickUp(name, kRubShampoo, 7);
        // rub() refuses every move while fill() is null, so each rubbing tool needs a fill started
        // along with it. The carried duck, boat and robe need none, as they are dropped rather
        // than rubbed.
        startFill();
        tubEyesStop();
    } else if (name == "tool02") {
        pickUp(name, kRubSponge, 7);
        startFill();
    } else if (name == "tool05") {
        pickUp(name, kRubTowel, 7);
        startFill();
    } else if (name == "tool06") {
        pickUp(name, kRubDryer, 15);
        startFill();
        dryEyesStop();
    } else if (name == "tool07") {
        // The brush's first use comes before the robe (tool09 still idle), its second after.
        Clip* robe = clip("tool09");
        // A robe clip that isn't found counts as the first use. The choice matters in rub(): the
        // first brush is guarded by the drying area's opt01 up to half, the second by the head's
        // opt02 up to full.
        const bool second = robe && robe->currentFrame() == 3;
        pickUp(name, second ? kRubBrushSecond : kRubBrushFirst, 16);
        startFill();
        dryEyesStop();
    } else if (name == "tool08") {
        // The spray shakes first; the shake's end puts it in hand.
        play("rollsound1");
        // The carry, the fill and the stopped eyes that other rubbing tools get around the tap are
        // left to feedFunc_20() for this one.
        if (Clip* t = clip(name)) ToolIcon::pickUp(*t, &game_.hover());
        showArrow(1);
    } else if (name == "tool09") {
        pickUp(name, kCarryRobe, 16);
    } else if (name == "tool010") {
        pickUp(name, kRubComb, 16);
        startFill();
    } else {
        return false;
    }
    return true;
}

bool PuppyBathPage::tapSpot(const std::string& name) {
    if (name.size() != 5 || name.compare(0, 3, "hit") != 0) return false;
    Clip* a = game_.lookup<Clip>("arrow02");
    Clip* spot = a ? a->findDescendantAs<Clip>(name) : nullptr;
    if (!spot) return false;
    // Disarming comes first so that a second quick tap is stopped in clickFunc3() and can't queue
    // the same after() step twice.
    Controls::disarm(*spot);
    play("rollsound1");

    // Hot spots that take something out of the tub into the hand.
    auto takeOut = [&](int cursorFrame, int arrowFrame) {
        spot->nextFrame();
        carry(cursorFrame);
        // Zero leaves the arrow alone. hit17 passes it because feedFunc_16() moves the arrow to
        // frame 15 later, and until then clickFunc31() must not accept the puppy.
        if (arrowFrame) showArrow(arrowFrame);
    };

    if (name == "hit11" || name == "hit13") {
        showArrow(1);
        setFrame(bar(), kBarTimerB);
        showerOn(name == "hit11");
        // One branch serves both showers and the tapped spot tells them apart: hit11 leads to
        // feedFunc_04(), which shows hit12 for turning the water off, and hit13 leads to
        // feedFunc_11(), which shows hit14.
        after(5500, name == "hit11" ? &PuppyBathPage::feedFunc_04 : &PuppyBathPage::feedFunc_11);
    } else if (name == "hit12" || name == "hit14") {
        showArrow(1);
        praise();
        showerOff();
        // The 3000 ms outlast the praise popup, which clears itself after about 2.7 s; a shorter
        // wait would bring the next step up while the praise still shows.
        after(3000, name == "hit12" ? &PuppyBathPage::feedFunc_4 : &PuppyBathPage::feedFunc_13);
    } else if (name == "hit15") {
        takeOut(kReturnDuck, 11);
        if (Clip* o = clip("obj002")) o->setVisible(false);
    } else if (name == "hit16") {
        takeOut(kReturnBoat, 13);
        if (Clip* o = clip("obj001")) o->setVisible(false);
    } else if (name == "hit17") {
        takeOut(kCarryPuppy, 0);
        if (Clip* p = tubPuppy()) p->setVisible(false);
        play("appear1sound");
        // The scene slides right: the drying area, left of the tub, comes into view.
        if (Clip* s = scene()) game_.slide(*s, {{TweenProp::x, 1200}}, {0.5, easing::quadOut});
        after(800, &PuppyBathPage::feedFunc_16);
    } else if (name == "hit18") {
        showArrow(1);
        // Frame 1 is the cap off the head and frame 2 the cap on it, as drop() sets it;
        // clickFunc31() tests for frame 1 before it lets a carried cap go on.
        setFrame(headPart("cap001"), 1);
        after(800, &PuppyBathPage::feedFunc_25);
    } else if (name == "hit19") {
        showArrow(1);
        setFrame(clip("tool011"), 3);
    } else {
        return false;
    }
    return true;
}

void PuppyBathPage::tapCapIcon() {
    Clip* icon = clip("icon001");
    if (!icon) return;
    play("rollsound1");
    ToolIcon::pickUp(*icon, &game_.hover(), 2);
    carry(kCarryCap);
    showArrow(6);
    play("appear1sound");
    game_.slide(*icon, {{TweenProp::y, -200}}, {0.5, easing::quadOut});
}

// ---- pointer-up ----

void PuppyBathPage::clickFunc31(Event&) {
    if (!onScreen()) return;
    auto c = game_.toolCursor();
    if (!c) return;
    const int carried = c->frame();
    // A clip that isn't found counts as not hidden, so the toy stays in hand instead of vanishing
    // into a place that doesn't exist.
    auto hidden = [this](const char* name) {
        Clip* o = clip(name);
        return o && !o->visible();
    };
    // What each drop needs besides its target: the toy's place still empty, the cap still off,
    // the arrow already marking the drying area.
    bool extra = true;
    switch (carried) {
        case kCarryDuck:
            extra = hidden("obj002");
            break;
        case kCarryBoat:
            extra = hidden("obj001");
            break;
        case kCarryCap: {
            Clip* cap = headPart("cap001");
            extra = cap && cap->currentFrame() == 1;
            break;
        }
        case kCarryPuppy:
            // feedFunc_16() sets frame 15 some 800 ms after the puppy is lifted, so letting go
            // earlier keeps the puppy in hand.
            extra = arrow() && arrow()->currentFrame() == 15;
            break;
        case kReturnDuck:
        case kReturnBoat:
        case kCarryRobe:
            break;
        default:
            return;  // an empty hand or a rubbing tool
    }
    DisplayObject* target = arrowTarget();
    // Off target the carried thing stays in hand; the next pointer-up tries again.
    if (!extra || !target || !c->overlaps(*target)) return;
    drop(carried);
}

// Empties the hand, shows the thing in its new place and queues the next step, 800 ms later or
// 3000 ms after a praise(). The robe alone queues nothing, because its timer on the bar carries
// the chain on.
void PuppyBathPage::drop(int carried) {
    switch (carried) {
        case kCarryDuck:
            if (Clip* o = clip("obj002")) o->setVisible(true);
            releaseTool();
            after(800, &PuppyBathPage::feedFunc_6);
            break;
        case kCarryBoat:
            if (Clip* o = clip("obj001")) o->setVisible(true);
            releaseTool();
            praise();
            after(3000, &PuppyBathPage::feedFunc_8);
            break;
        case kCarryCap:
            releaseTool();
            setFrame(headPart("cap001"), 2);
            after(800, &PuppyBathPage::feedFunc_18);
            break;
        case kReturnDuck:
            setFrame(clip("tool04"), 1);
            releaseTool();
            after(800, &PuppyBathPage::feedFunc_14);
            break;
        case kReturnBoat:
            setFrame(clip("tool03"), 1);
            releaseTool();
            praise();
            after(3000, &PuppyBathPage::feedFunc_15);
            break;
        case kCarryPuppy:
            // There are two puppy clips: hit17 hid the one in the tub, and this shows the one in
            // the drying area, so the drop looks like a single puppy moving over.
            if (Clip* p = dryPuppy()) p->setVisible(true);
            releaseTool();
            after(800, &PuppyBathPage::feedFunc_12);
            break;
        case kCarryRobe:
            dryEyesStop();
            if (Clip* s = dryPart("ss01")) s->gotoAndPlay(2);
            // Timer C: its end shows the bar's frame 9, which moves the chain on.
            setFrame(bar(), kBarTimerC);
            releaseTool();
            break;
        default:
            break;
    }
}

// ---- pointer-move ----

namespace {
constexpr const char* kCornerNames[] = {"menuBut01", "snd_mc1", "snd_mc"};
constexpr int kNoTool[] = {1};
constexpr CornerSet kBathCorners{kCornerNames, kNoTool};
}  // namespace

void PuppyBathPage::moveFun31(Event&) {
    if (!onScreen()) return;
    // rub() may finish the tool and release it through completeRub(), so the screen and the
    // contact area are asked for again afterwards.
    if (auto c = game_.toolCursor()) {
        rub(*c, c->frame());
        // The corner controls take over only where the cursor has its contact area.
        if (onScreen() && c->hasHit()) game_.keepCornersUsable(kBathCorners);
    }
}

// Handles one pointer move of the tool in hand. It counts only when there is a fill, the guarding
// look is still below `cap` and the cursor overlaps the arrow's target; then the look and the fill
// are stepped on. Shampoo and sponge share the tub's opt02: the shampoo works it up to
// kOverlayHalf and the sponge goes on from there to kOverlayFull.
void PuppyBathPage::rub(ToolCursor& c, int tool) {
    // What a qualifying move works: the look that guards the rub (stepped up to `cap`) and
    // the clips stepped with it.
    Clip* look = nullptr;
    int cap = kOverlayHalf;
    std::array<Clip*, 2> with{};
    const auto tubOverlay = [this] {
        return kept_.tubOverlay.get([this] { return tubPart("opt02"); });
    };
    const auto headOverlay = [this] {
        return kept_.headOverlay.get([this] { return headPart("opt02"); });
    };
    const auto dryOverlay = [this] {
        return kept_.dryOverlay.get([this] { return dryPart("opt01"); });
    };
    switch (tool) {
        case kRubShampoo:
            look = tubOverlay();
            break;
        case kRubSponge:
            look = tubOverlay();
            cap = kOverlayFull;
            break;
        case kRubTowel:
            look = kept_.water.get([this] { return dryPart("waterM"); });
            cap = kWaterDry;
            break;
        case kRubDryer:
            break;
        case kRubBrushFirst:
            look = dryOverlay();
            break;
        case kRubSpray:
            look = headOverlay();
            with = {dryOverlay(),
                    kept_.sprayPart.get([&] { return game_.findIn<Clip>(c.clip(), "ani1"); })};
            break;
        case kRubBrushSecond:
            look = headOverlay();
            cap = kOverlayFull;
            with = {dryOverlay()};
            break;
        case kRubComb:
            look = dryOverlay();
            cap = kOverlayFull;
            break;
        default:
            return;  // nothing that rubs
    }
    DisplayObject* target = arrowTarget();
    Clip* f = fill();
    const bool guard = tool == kRubDryer ? f != nullptr : look && look->currentFrame() < cap;
    Clip* hair =
        tool == kRubDryer ? kept_.hair.get([this] { return dryPart("exhair01"); }) : nullptr;
    // Any move that doesn't count hides the dryer's hair clip again, so it shows only while the
    // dryer is working over its target.
    if (!f || !guard || !target || !c.overlaps(*target)) {
        if (hair) hair->setVisible(false);
        return;
    }
    if (hair) hair->setVisible(true);
    if (with[0] || with[1]) {
        for (Clip* w : with)
            if (w) w->nextFrame();
        // Those steps may have moved the target or the cursor's hit area: asked again.
        Rubbing::move(c, *target, *f, look, cap);
    } else {
        Rubbing::step(*f, look, cap);  // nothing moved since the overlap was found
    }
    // The fill's last frame sends the bar to its done frame at once, inside this move.
    if (Clip* b = bar(); b && b->currentFrame() == kBarDone) completeRub(tool);
}

// Ends a rub whose bar has reached its done frame. Releasing the tool empties the hand, so later
// moves find nothing to rub. The overlays are then set to exact frames rather than left where the
// moves brought them, since the next tool's guard in rub() starts from that frame: after the
// shampoo opt02 stands at kOverlayHalf, below the sponge's cap of kOverlayFull.
void PuppyBathPage::completeRub(int tool) {
    switch (tool) {
        case kRubShampoo:
            releaseTool();
            setFrame(clip("tool01"), 1);
            setFrame(tubPart("opt02"), kOverlayHalf);
            after(800, &PuppyBathPage::feedFunc_9);
            break;
        case kRubSponge:
            releaseTool();
            praise();
            setFrame(clip("tool02"), 1);
            setFrame(tubPart("opt02"), kOverlayFull);
            after(3000, &PuppyBathPage::feedFunc_10);
            break;
        case kRubTowel:
            releaseTool();
            praise();
            setFrame(clip("tool05"), 1);
            setFrame(dryPart("waterM"), kWaterDry);
            after(3000, &PuppyBathPage::feedFunc_17);
            break;
        case kRubDryer:
            releaseTool();
            // With the tool released, no later move will reach the line in rub() that hides this
            // clip.
            if (Clip* h = dryPart("exhair01")) h->setVisible(false);
            setFrame(clip("tool06"), 1);
            dryEyesPlay();
            after(800, &PuppyBathPage::feedFunc_021);
            break;
        case kRubBrushFirst:
            releaseTool();
            praise();
            setFrame(clip("tool07"), 1);
            setFrame(dryPart("opt01"), kOverlayHalf);
            dryEyesPlay();
            after(3000, &PuppyBathPage::feedFunc_19);
            break;
        case kRubSpray:
            releaseTool();
            setFrame(clip("tool08"), 5);
            // The spray stepped opt01 along with its own look. Back at frame 1 it can be stepped
            // again by the second brush, which leaves it at half for the comb to take up to full.
            setFrame(dryPart("opt01"), 1);
            setFrame(headPart("opt02"), kOverlayHalf);
            dryEyesPlay();
            after(800, &PuppyBathPage::feedFunc_24);
            break;
        case kRubBrushSecond:
            releaseTool();
            setFrame(clip("tool07"), 1);
            setFrame(dryPart("opt01"), kOverlayHalf);
            setFrame(headPart("opt02"), kOverlayFull);
            dryEyesPlay();
            after(800, &PuppyBathPage::feedFunc_22);
            break;
        case kRubComb:
            releaseTool();
            praise();
            setFrame(clip("tool010"), 1);
            setFrame(dryPart("opt01"), 1);
            dryEyesPlay();
            after(3000, &PuppyBathPage::feedFunc_23);
            break;
        default:
            break;
    }
}

}  // namespace pc
