// The care level's three screen-wide pointer handlers: what a pointer-down takes or follows,
// where a pointer-up drops the tool in hand, and what a pointer-move rubs.
#include "engine/display/Clip.h"
#include "games/horse/HorseCareFrames.h"
#include "games/horse/HorseCareLevel.h"
#include "games/horse/HorseGame.h"
#include "shell/toolkit/Rubbing.h"

namespace pc {

using namespace horsecare;

namespace {

// What a tap on an offered tool element puts in hand and shows. Frames indexed by the run
// counter (shower 1..3, brush 1..2) where the element serves more than one run; 0 = none.
struct ToolTake {
    const char* element;
    int tool;
    // For an element that serves one run only the first entry is filled; the entries left out are
    // zero.
    int inst[3];
    int bar[3];
    int arrow[3];
};

// For the second shower the run index is 1, which gives instruction 5, bar 5 and arrow 6. The
// shampoo rows are empty because those tools are dropped on spots and fill no bar. toolClip5 has
// no row, as toolTapped leaves before the search.
constexpr ToolTake kToolTakes[] = {
    {"toolClip1", kPanelTool1, {1}, {2}, {6}},
    {"bathingTool1", kShower, {3, 5, 7}, {3, 5, 7}, {6, 6, 6}},
    {"bathingTool2", kHairShampoo, {}, {}, {}},
    {"bathingTool3", kBrush, {4, 6}, {4, 6}, {7, 8}},
    {"bathingTool4", kBodyShampoo, {}, {}, {}},
    {"bathingTool5", kRinser, {2}, {8}, {6}},
    {"toolClip2", kDryer, {9}, {9}, {7}},
    {"toolClip3", kManeStyler, {10}, {10}, {7}},
    {"toolClip4", kPanelTool4, {8}, {11}, {9}},
};

}  // namespace

// ---- pointer-down ----

void HorseCareLevel::downFun1(Event& e) {
    // Targets that are not armed are ignored, which lets a step switch an element off by disarming
    // it.
    if (!onLevel() || !e.target || !e.target->armed()) return;
    DisplayObject& target = *e.target;
    const std::string& name = target.name();
    if (name == "menuBut1") {
        menuBut1();
    } else if (name == "nextBut") {
        nextBut();
    } else if (name == "hitClip" && &target == arrowTarget()) {
        // The name alone is not enough here: the tap counts only on the very object that
        // arrowTarget returns for the current hint.
        if (Clip* arrow = clip("arrowMc")) hintTapped(*arrow);
    } else if (name == "iconMc1") {
        if (auto* icon = dynamic_cast<Clip*>(&target)) iconTapped(*icon);
    } else if (name.starts_with("toolClip") || name.starts_with("bathingTool")) {
        if (auto* tool = dynamic_cast<Clip*>(&target)) toolTapped(*tool);
    }
}

void HorseCareLevel::hintTapped(Clip& arrow) {
    play("clicksound");
    // Disarmed at once, so a second tap on the same spot is rejected by downFun1 and can't run the
    // step twice.
    if (DisplayObject* spot = arrowTarget()) spot->setArmed(false);
    // The arrow's frame says which hint was tapped, and so which step comes next.
    switch (arrow.currentFrame()) {
        case 2:  // open the hoof close-up
            if (Clip* screen = clip("screenMc")) screen->gotoAndStop(2);
            setArrow(1);
            if (Clip* zoom = clip("zoomHoofMc")) {
                zoom->gotoAndStop(1);
                game_.transition(*zoom, TransitionParams::zoom(TransitionDir::in));
            }
            iconIn(1);
            return;
        case 3:  // take off the right piece
        case 4:  // and the left one
        {
            // The side is read before setArrow changes the arrow's frame. On frame 3 the right
            // piece fades and stepone4 follows; on frame 4 the left piece fades and stepone5
            // follows.
            const bool right = arrow.currentFrame() == 3;
            setArrow(1);
            if (Clip* piece = hoofPart(right ? "rightHoof" : "leftHoof"))
                game_.transition(*piece, TransitionParams::fade(TransitionDir::out));
            after(1000, right ? &HorseCareLevel::stepone4 : &HorseCareLevel::stepone5);
            return;
        }
        case 10:  // open the leg close-up
            setArrow(1);
            if (Clip* zoom = clip("zoomHoofMc")) {
                // The same close-up clip serves both jobs: frame 1 for the hoof work, frame 2 for
                // the leg.
                zoom->gotoAndStop(2);
                game_.transition(*zoom, TransitionParams::zoom(TransitionDir::in));
            }
            after(1000, &HorseCareLevel::stepone43);
            return;
        default:
            return;
    }
}

void HorseCareLevel::iconTapped(Clip& icon) {
    // Frame and label are both read before the icon is sent to its empty label, because the switch
    // below still needs the frame that was tapped.
    const int frame = icon.currentFrame();
    const std::string label = icon.currentLabel();
    // An icon already taken stands on the empty label, so a tap while it flies out does nothing.
    if (frame < 1 || frame > 5 || label == "empty" || label == "end") return;
    play("clicksound");
    icon.gotoAndStop("empty");
    game_.transition(icon, TransitionParams::fly(TransitionDir::out, 4));
    switch (frame) {
        case 1:
            toolInHand(kScrewOpener);
            stepone1();
            after(700, &HorseCareLevel::stepone1);
            return;
        case 2:
            toolInHand(kHoofCleaner);
            play("iconsound1");
            if (Clip* bar = clip("barMc")) {
                bar->gotoAndStop(1);
                game_.transition(*bar, TransitionParams::fly(TransitionDir::in, 2));
            }
            return;
        case 3:
            toolInHand(kHoofPiece);
            // dropHoofPiece accepts the piece only while the arrow shows frame 5, so this hint
            // must be up before the release.
            setArrow(5);
            return;
        case 4:
            toolInHand(kScrews);
            if (Clip* round = clip("roundClip")) round->gotoAndStop(1);
            return;
        // The range check above leaves only frame 5 for this branch.
        default:
            toolInHand(kScrewCloser);
            if (Clip* round = clip("roundClip")) round->gotoAndStop(2);
            return;
    }
}

void HorseCareLevel::toolTapped(Clip& tool) {
    play("clicksound");
    // A tool in use takes no further taps: a second tap must not start its loop again.
    tool.setTakesTaps(false);
    // For toolClip5 this frame change is all the tap does; the other elements go on to put a tool
    // in hand.
    tool.gotoAndStop(3);
    if (tool.name() == "toolClip5") return;  // its hand-over clip plays, then stepone44
    const ToolTake* take = nullptr;
    for (const ToolTake& r : kToolTakes)
        if (tool.name() == r.element) take = &r;
    if (!take) return;
    toolInHand(take->tool);
    int run = 0;  // which run of the element: indexes the frames below
    // The steps set these counters, starting at 1, before they offer the element, while the arrays
    // start at 0. A showerCount of 3 gives run 2, and so instruction 7 and bar 7.
    if (take->tool == kShower) run = showerCount - 1;
    if (take->tool == kBrush) run = brushCount - 1;
    // The range check keeps an unset counter from indexing outside the arrays, and a zero entry
    // means there is nothing to show.
    if (run >= 0 && run < 3 && take->inst[run]) {
        showInstruction(take->inst[run], take->bar[run]);
        setArrow(take->arrow[run]);
    }
    // The loop goes on while the tool is in use; the step that closes the activity stops its
    // channel.
    if (take->tool == kShower) startLoop("showersound1", "showersoundChannel");
    if (take->tool == kDryer) startLoop("dryersound", "dryersoundChannel");
    auto markSpots = [this](const char* spot1, const char* spot2) {
        // Frame 2 marks a spot as waiting, which dropShampoo and the shampoo steps test for. Only
        // spots on frame 1 are advanced, so one that has already been treated is not opened again.
        for (const char* name : {spot1, spot2})
            if (Clip* s = clip(name); s && s->currentFrame() == 1) s->nextFrame();
    };
    if (take->tool == kHairShampoo) markSpots("hairshampooMc1", "hairshampooMc2");
    if (take->tool == kBodyShampoo) markSpots("bodyshampooMc1", "bodyshampooMc2");
}

void HorseCareLevel::menuBut1() {
    play("clicksound");
    handEmpty();
    // The level can be left in the middle of an activity, so the hand and the running sound loops
    // are cleared before going back to the map.
    stopLoops();
    game_.backToMap(rules_);
}

void HorseCareLevel::nextBut() {
    play("clicksound");
    // This is what sets the button apart from menuBut1, which goes back to the map without
    // touching selectNo1.
    game_.selectNo1 = 1;
    game_.backToMap(rules_);
}

// ---- pointer-up ----

void HorseCareLevel::upFun1(Event&) {
    if (!onLevel()) return;
    auto c = cursor();
    if (!c) return;
    // The cursor's frame is the tool in hand. Tools that work by rubbing fall through to the
    // default, so a release leaves them in the hand.
    switch (c->frame()) {
        case kScrewOpener:
        case kScrews:
        case kScrewCloser:
            dropOnScrew(c->frame());
            return;
        case kHoofPiece:
            dropHoofPiece(*c);
            return;
        case kHairShampoo:
            dropShampoo(*c, "hairshampooMc1", "hairshampooMc2");
            return;
        case kBodyShampoo:
            dropShampoo(*c, "bodyshampooMc1", "bodyshampooMc2");
            return;
        default:
            return;
    }
}

// The targets are tried in order; one release takes at most one.
void HorseCareLevel::dropOnScrew(int tool) {
    auto c = cursor();
    Clip* round = game_.lookup<Clip>("roundClip");
    if (!c || !round) return;
    for (int n = 1; n <= 4; ++n) {
        auto* target = round->findDescendantAs<Clip>("round" + std::to_string(n));
        // A hidden target has already been used and is skipped, so each hole takes one drop per
        // stage.
        if (!target || !target->visible() || !c->overlaps(*target)) continue;
        play("rollsound");
        target->setVisible(false);
        const std::string number = std::to_string(n);
        if (tool == kScrewOpener) {
            // The opener leaves the hand while the screw's clip plays. The cue at the end of that
            // clip runs stepone2, which gives the tool back if a screw is still closed.
            handEmpty();
            if (Clip* anim = hoofPart("screwopenAnim" + number)) anim->gotoAndPlay(2);
        } else if (tool == kScrews) {
            if (Clip* anim = hoofPart("screwcloseAnim" + number)) {
                anim->gotoAndStop(1);
                // The clip must be visible before screwCloseFun runs, because that method counts
                // set screws by their visibility.
                anim->setVisible(true);
            }
            screwCloseFun();
        } else {
            // The closer works like the opener: the end of the clip runs stepone10, which returns
            // the tool or moves on.
            handEmpty();
            if (Clip* anim = hoofPart("screwcloseAnim" + number)) anim->gotoAndPlay(2);
        }
        return;
    }
}

void HorseCareLevel::dropHoofPiece(ToolCursor& c) {
    Clip* arrow = game_.lookup<Clip>("arrowMc");
    DisplayObject* area = arrowTarget();
    // A release off the area, or while another hint is showing, changes nothing and the piece
    // stays in the hand.
    if (!arrow || arrow->currentFrame() != 5 || !area || !c.overlaps(*area)) return;
    handEmpty();
    setArrow(1);
    if (Clip* piece = hoofPart("correctHoof"))
        game_.transition(*piece, TransitionParams::fade(TransitionDir::in));
    after(1000, &HorseCareLevel::stepone8);
}

void HorseCareLevel::dropShampoo(ToolCursor& c, const char* spot1, const char* spot2) {
    for (const char* name : {spot1, spot2}) {
        Clip* spot = game_.lookup<Clip>(name);
        // Frame 2 is the waiting state. Playing from frame 3 takes the spot out of it, so the same
        // spot can't be filled twice, and the clip's end cue decides whether the shampoo comes
        // back for the other one.
        if (!spot || spot->currentFrame() != 2 || !c.overlaps(*spot)) continue;
        play("rollsound");
        handEmpty();
        spot->gotoAndPlay(3);
        return;
    }
}

// ---- pointer-move ----

void HorseCareLevel::movefun1(Event&) {
    if (!onLevel()) return;
    auto c = cursor();
    if (c && c->holding()) rub(*c, c->frame());
}

// Handles one pointer move with a tool in hand: finds the area to rub, stops if the tool is off
// it, otherwise changes the parts belonging to that tool and then advances the bar.
void HorseCareLevel::rub(ToolCursor& c, int tool) {
    DisplayObject* area = nullptr;
    if (tool == kHoofCleaner) {
        // The cleaner rubs the dirt itself rather than a hint's area. The lookups are kept because
        // this runs on every move with the cleaner in hand.
        area = kept_.dustArea.get([this] {
            Clip* zoom = kept_.zoom.get([this] { return game_.lookup<Clip>("zoomHoofMc"); });
            return zoom ? zoom->findDescendantAs<DisplayObject>("dustMc1") : nullptr;
        });
    } else if (tool >= kPanelTool1 && tool <= kLegTool && tool != kHairShampoo &&
               tool != kBodyShampoo) {
        area = arrowTarget();  // every other rubbing tool works on the hint's area
    }
    // Without an area, for instance when no hint is set, the move has no effect and the bar stands
    // still.
    if (!area) return;
    // The horse's parts a move steps, each looked up when the tree changed.
    const auto horse = [this](KeptLookup<Clip>& kept, const char* name) {
        return kept.get([this, name] { return horsePart(name); });
    };
    const auto mane = [&] { return horse(kept_.mane, "hairAnim"); };
    Clip* ss = toolPart();
    const bool over = c.overlaps(*area);
    if (!over) {
        // Off the area only the tool's moving part and the dryer's mane change.
        if (ss && (tool == kHoofCleaner || tool == kPanelTool1 || tool == kManeStyler ||
                   tool == kPanelTool4))
            ss->gotoAndStop(1);
        if (tool == kDryer)
            if (Clip* m = mane()) m->gotoAndStop(2);
        return;
    }
    // Whether this move's steps may have moved the area or the cursor's hit area since the
    // overlap was found: a clip sent to the frame it already shows changes nothing (and
    // showing an element moves no box).
    bool moved = true;
    switch (tool) {
        case kHoofCleaner:
            step(kept_.dust1.get([this] { return hoofPart("dustMc1"); }));
            step(kept_.dust2.get([this] { return hoofPart("dustMc2"); }));
            if (ss) ss->gotoAndPlay(2);
            break;
        case kPanelTool1:
        case kPanelTool4:
            // Must be read before the frame is set, or it would always be false. On the first move
            // over the area the part still shows another frame, so moved is true; on the next it
            // already shows 2, so moved is false.
            moved = ss && ss->currentFrame() != 2;
            if (ss) ss->gotoAndStop(2);
            break;
        case kShower: {
            // The tool's part follows the side of the screen it is on. At exactly 400, also the
            // value used when the cursor has no clip, neither test holds and the part keeps its
            // frame.
            const double x = c.clip() ? c.clip()->x() : 400;
            if (ss && x < 400) ss->gotoAndStop(1);
            if (ss && x > 400) ss->gotoAndStop(2);
            // The run decides what the shower changes: water in the first, the head's bubbles in
            // the second, the body's bubbles in the third.
            if (showerCount == 1) {
                step(horse(kept_.water1, "waterAnim1"));
                step(horse(kept_.water2, "waterAnim2"));
            } else if (showerCount == 2) {
                step(horse(kept_.headBubble, "headBubbleMc"));
            } else if (showerCount == 3) {
                step(horse(kept_.bodyBubble, "bodyBubbleMc"));
            }
            break;
        }
        case kBrush:
            // The first brushing works on the head's bubbles and both hair shampoo spots, the
            // second on the body's bubbles alone.
            if (brushCount == 1) {
                step(horse(kept_.headBubble, "headBubbleMc"));
                step(kept_.hairShampoo1.get([this] { return clip("hairshampooMc1"); }));
                step(kept_.hairShampoo2.get([this] { return clip("hairshampooMc2"); }));
            } else if (brushCount == 2) {
                step(horse(kept_.bodyBubble, "bodyBubbleMc"));
            }
            break;
        case kRinser:
            step(horse(kept_.water1, "waterAnim1"));
            step(horse(kept_.water2, "waterAnim2"));
            break;
        case kDryer:
            moved = false;
            if (Clip* m = mane()) {
                // Compared before the mane is sent to frame 1. If the mane is missing, moved stays
                // false and the bar still advances.
                moved = m->currentFrame() != 1;
                m->setVisible(true);
                m->gotoAndStop(1);
            }
            break;
        case kManeStyler:
            step(kept_.maneClip.get([&] { return game_.findIn<Clip>(mane(), "clip"); }));
            if (ss) ss->gotoAndStop(2);
            break;
        case kLegTool: {
            Clip* leg = kept_.leg.get([this] { return hoofPart("legMc"); });
            // The inner clip is searched for only when the leg was found; otherwise step gets a
            // null.
            step(leg ? kept_.legAnim.get([&] { return game_.findIn<Clip>(leg, "legAnim"); })
                     : nullptr);
            break;
        }
        default:
            // Leaves before the bar, so a tool without a case here can't fill it.
            return;
    }
    // The bar last: its cue on the last frame ends the activity inside this move.
    if (Clip* fill = loader()) {
        // Once parts have changed, the overlap found earlier may no longer hold, so this call is
        // given the cursor and the area again. Otherwise the earlier result stands and the bar is
        // simply stepped.
        if (moved)
            Rubbing::move(c, *area, *fill, nullptr, 0);
        else
            Rubbing::step(*fill, nullptr, 0);
    }
}

}  // namespace pc
