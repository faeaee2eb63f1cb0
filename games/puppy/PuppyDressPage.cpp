/*
 * Runs the dress-up screen. The constructor registers a cue for each item panel frame, setup()
 * parks the parts and starts the rules at every entry, and two timed steps then slide everything
 * in. Taps on a kind or a page arrow move the item panel to another frame, and the cue of that
 * frame calls setUpPage() to arm what it shows. No member stores the kind or page shown: the
 * panel's current frame is the one record, read back through shownKind().
 */
#include "games/puppy/PuppyDressPage.h"

#include "games/puppy/PuppyGame.h"
#include "shell/controls/Controls.h"
#include "shell/toolkit/StepChain.h"

namespace pc {

namespace {

// Where the puppy, the panels and the next button wait before they slide in, and where they
// slide to.
constexpr double kPuppyParkX = 1100, kPuppyX = 210;
constexpr double kNextParkY = 600, kNextY = 440;
constexpr double kDecoParkX = 1000, kDecoX = 715;
constexpr double kSetsParkX = -200, kSetsX = 100;
const SlideParams kSlideIn{0.5, easing::quadOut};
const SlideParams kKindSlideIn{0.3, easing::quadOut};
const TransitionParams kItemZoomIn = TransitionParams::zoom(TransitionDir::in, 1);
// Equals the last page of the last kind, set06 with pages 13 and 14. A page added to
// kPuppyDressKinds needs this raised too, or its frame gets no cue and its items are never armed.
constexpr int kPanelPages = 14;
// The page arrows' looks: usable, greyed.
constexpr int kArrowOn = 1, kArrowOff = 2;

}  // namespace

PuppyDressPage::PuppyDressPage(PuppyGame& game) : game_(game), rules_(game, kScreen) {
    for (int frame = 1; frame <= kPanelPages; ++frame)
        game_.symbolCue(kItemPanel, frame, [this, frame](Clip& panel) { setUpPage(panel, frame); });
    // A puppy made afresh wears nothing, whichever screen it first shows on.
    game_.symbolCue(kModel, 1, [](Clip& model) {
        // The clips are sought in the model itself, not through wardrobe(), which looks in
        // puppyMc.
        for (const auto& kind : kPuppyDressKinds)
            if (auto* clip = dynamic_cast<Clip*>(model.childByName(kind.wardrobe)))
                clip->gotoAndStop(kEnd);
    });
}

Clip* PuppyDressPage::wardrobe(const PuppyDressKind& kind) {
    return game_.findIn<Clip>(game_.find<Clip>("puppyMc"), kind.wardrobe);
}

const PuppyDressKind* PuppyDressPage::shownKind() {
    Clip* panel = game_.find<Clip>("panneldecoMc");
    return panel ? puppyDressKindOfPage(panel->currentFrame()) : nullptr;
}

void PuppyDressPage::setup() {
    game_.startActivity(&SoundBank::bg1soundChannel);
    if (auto* puppy = game_.find<DisplayObject>("puppyMc")) puppy->setX(kPuppyParkX);
    if (auto* deco = game_.find<Clip>("panneldecoMc")) {
        deco->setX(kDecoParkX);
        deco->gotoAndStop(1);
    }
    if (auto* sets = game_.find<DisplayObject>("panneldecoMc1")) sets->setX(kSetsParkX);
    cursor_.reset();
    if (auto* drag = game_.find<Clip>("dragMc")) {
        drag->setVisible(true);
        cursor_.emplace(game_, *drag, "hitMc", std::nullopt);
    }
    if (auto* next = game_.find<DisplayObject>("nextBut")) next->setY(kNextParkY);
    Controls::arm(game_.find<DisplayObject>("menuBut002"), &game_.hover());
    Controls::arm(game_.find<DisplayObject>("nextBut"), &game_.hover());
    // The cue in the constructor covers only a newly made model, so clothes left from an earlier
    // visit are taken off here.
    for (const auto& kind : kPuppyDressKinds)
        if (Clip* clip = wardrobe(kind)) clip->gotoAndStop(kEnd);
    for (const auto& kind : kPuppyDressKinds)
        Controls::arm(game_.find<DisplayObject>(kind.button), &game_.hover());
    StepChain(game_, kScreen).after(500, [this] { dressupFunc_01(); });
    rules_.start({{events::tap, [this](Event& e) { clickFunc1(e); }},
                  {events::pointerDown, [this](Event& e) { downFunc1(e); }},
                  {events::pointerUp, [this](Event& e) { upFunc1(e); }}});
}

void PuppyDressPage::dressupFunc_01() {
    game_.bank().appearsound();
    if (auto* puppy = game_.find<DisplayObject>("puppyMc"))
        game_.slide(*puppy, {{TweenProp::x, kPuppyX}}, kSlideIn);
    // 700 ms outlasts the 0.5 s slide, so the puppy stands still before the panels move.
    StepChain(game_, kScreen).after(700, [this] { dressupFunc_02(); });
}

void PuppyDressPage::dressupFunc_02() {
    game_.bank().play("appear1sound");
    if (auto* sets = game_.find<DisplayObject>("panneldecoMc1"))
        game_.slide(*sets, {{TweenProp::x, kSetsX}}, kSlideIn);
    if (auto* deco = game_.find<DisplayObject>("panneldecoMc"))
        game_.slide(*deco, {{TweenProp::x, kDecoX}}, kSlideIn);
    if (auto* next = game_.find<DisplayObject>("nextBut"))
        game_.slide(*next, {{TweenProp::y, kNextY}}, kSlideIn);
}

void PuppyDressPage::setUpPage(Clip& panel, int frame) {
    // Later pages are reached by gotoAndStop(); a fresh panel begins on frame 1 and would play on
    // through the pages without this.
    if (frame == 1) panel.stop();
    const PuppyDressKind* kind = puppyDressKindOfPage(frame);
    if (!kind) return;
    // Item numbers restart with each kind. On frame 8 the kind is set03 with first page 7, so
    // first is (8 - 7) * 3 + 1 = 4 and the tiles are deco4 to deco6.
    int first = (frame - kind->firstPage) * kItemsPerPage + 1;
    for (int item = first; item < first + kItemsPerPage; ++item)
        if (auto* tile = panel.childByName("deco" + std::to_string(item))) {
            Controls::arm(*tile, &game_.hover());
            game_.transition(*tile, kItemZoomIn);
        }
    if (auto* clear = panel.childByName("clearBut")) Controls::arm(*clear, &game_.hover());
    auto setArrow = [this, &panel](const char* name, bool usable) {
        auto* arrow = dynamic_cast<Clip*>(panel.childByName(name));
        if (!arrow) return;
        if (usable) {
            Controls::arm(*arrow, &game_.hover());
        } else {
            // Disarmed, the greyed arrow is passed over by clickFunc1(), but it is still attached
            // to the hover.
            Controls::disarm(*arrow);
            game_.hover().attach(*arrow);
        }
        arrow->gotoAndStop(usable ? kArrowOn : kArrowOff);
    };
    setArrow("n1", frame != kind->firstPage);
    setArrow("n2", frame != kind->lastPage());
}

void PuppyDressPage::turnPage(int frame) {
    Clip* panel = game_.find<Clip>("panneldecoMc");
    const PuppyDressKind* kind = shownKind();
    // The arrows pass the current frame plus or minus one, so this check keeps paging inside the
    // kind: from frame 4, the last dress page, 5 is refused because it belongs to the hats.
    if (!panel || !kind || !kind->hasPanelFrame(frame)) return;
    game_.bank().rollsound1();
    game_.bank().play("appear1sound");
    panel->gotoAndStop(frame);
}

void PuppyDressPage::openKind(const PuppyDressKind& kind) {
    game_.bank().rollsound1();
    game_.bank().appearsound();
    Clip* panel = game_.find<Clip>("panneldecoMc");
    if (!panel) return;
    // Parked before the frame changes, so the new kind slides in from the side rather than
    // changing in place.
    panel->setX(kDecoParkX);
    panel->gotoAndStop(kind.firstPage);
    game_.slide(*panel, {{TweenProp::x, kDecoX}}, kKindSlideIn);
}

void PuppyDressPage::leave(const char* screen) {
    game_.bank().rollsound1();
    rules_.stop();
    game_.goToScreen(screen);
}

void PuppyDressPage::clickFunc1(Event& e) {
    if (Controls::armedTarget(e, "clearBut")) {
        game_.bank().rollsound1();
        game_.bank().play("put2sound");
        if (const PuppyDressKind* kind = shownKind())
            if (Clip* clip = wardrobe(*kind)) clip->gotoAndStop(kEnd);
    } else if (Controls::armedTarget(e, "n1")) {
        if (Clip* panel = game_.find<Clip>("panneldecoMc")) turnPage(panel->currentFrame() - 1);
    } else if (Controls::armedTarget(e, "n2")) {
        if (Clip* panel = game_.find<Clip>("panneldecoMc")) turnPage(panel->currentFrame() + 1);
    } else if (Controls::armedTarget(e, "nextBut")) {
        // Only the next button sets the level; leaving by the menu button keeps it as it was.
        game_.levelcount1 = 4;
        leave(PuppyGame::kResult);
    } else if (Controls::armedTarget(e, "menuBut002")) {
        leave(PuppyGame::kMap);
    } else {
        for (const auto& kind : kPuppyDressKinds)
            if (Controls::armedTarget(e, kind.button)) {
                openKind(kind);
                return;
            }
    }
}

}  // namespace pc
