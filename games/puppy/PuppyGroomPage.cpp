/*
 * Sets up the grooming screen and supplies the helpers that its pointer handlers and timed steps
 * are built from. setup() parks the panels, clears the counters, schedules the first step and
 * starts the three pointer rules; from then on taps, rubbing and clip cues lead from step to step
 * through after(). State lives largely in clip frames: the cursor's frame says what is in hand,
 * and the frames of arrow, tools and nails say what may be used. Lookups may give null, which the
 * helpers here check before touching a clip.
 */
#include "games/puppy/PuppyGroomPage.h"

#include <iterator>

#include "engine/display/Clip.h"
#include "games/puppy/PuppyGame.h"
#include "games/puppy/PuppyGroomFrames.h"
#include "shell/controls/Controls.h"
#include "shell/flow/TitleScreen.h"
#include "shell/toolkit/HintArrow.h"
#include "shell/toolkit/StepChain.h"
#include "shell/toolkit/ToolCursor.h"
#include "shell/toolkit/ToolIcon.h"

namespace pc {

using namespace puppygroom;

PuppyGroomPage::PuppyGroomPage(PuppyGame& game) : game_(game), rules_(game, kScreen) {
    // Done here and not in setup(), which runs on every entry and would bind the cues again.
    bindCues();
}

bool PuppyGroomPage::onScreen() const {
    return rules_.onScreen();
}

void PuppyGroomPage::after(double ms, void (PuppyGroomPage::*step)()) {
    // The StepChain is a temporary that is gone when this statement ends, long before the step
    // runs, so the lambda holds its own copies of this and step.
    StepChain(game_, kScreen).after(ms, [this, step] { (this->*step)(); });
}

// ---- lookups ----

Clip* PuppyGroomPage::clip(const std::string& name) const {
    return game_.find<Clip>(name);
}
Clip* PuppyGroomPage::puppy() const {
    return kept_.puppy.get([this] { return clip("dogMc"); });
}
Clip* PuppyGroomPage::puppyPart(const std::string& name) const {
    return game_.findIn<Clip>(puppy(), name);
}
Clip* PuppyGroomPage::zoom() const {
    return kept_.zoom.get([this] { return clip("ZoomPanel"); });
}
Clip* PuppyGroomPage::paste() const {
    return game_.findIn<Clip>(zoom(), "pasteMc");
}
Clip* PuppyGroomPage::pawPuppy() const {
    // Starts from zoom() because the main puppy is also named dogMc; a search by that name alone
    // would not tell the two apart.
    return kept_.pawPuppy.get(
        [this] { return game_.findIn<Clip>(game_.findIn<Clip>(zoom(), "panMc"), "dogMc"); });
}

namespace {

// The nail names of each row ("nn1" .. "Nss12"), built once.
constexpr const char* kNailPrefixes[] = {"nn", "Np", "Nc", "Nss"};
using NailNames = std::array<std::array<std::string, kNails>, std::size(kNailPrefixes)>;

// The first index follows NailRow, so kNailPrefixes must keep the enum's order; the second is k -
// 1. For example, row kDecor2 (3) with nail 12 is entry [3][11], "Nss12".
const NailNames& nailNames() {
    static const NailNames names = [] {
        NailNames n;
        for (size_t p = 0; p < n.size(); ++p)
            for (int k = 1; k <= kNails; ++k) n[p][k - 1] = kNailPrefixes[p] + std::to_string(k);
        return n;
    }();
    return names;
}

// Compares the text without building a string. It stops at the first difference or at the end of
// a, so "Nss" against "Nc" ends at the second letter, and a text that is merely the start of the
// other is not equal. Neither pointer may be null.
bool sameName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

}  // namespace

Clip* PuppyGroomPage::nail(const char* prefix, int k) const {
    for (size_t row = 0; row < std::size(kNailPrefixes); ++row)
        if (sameName(prefix, kNailPrefixes[row]) && k >= 1 && k <= kNails)
            return nailAt(static_cast<NailRow>(row), k);
    // Reached for an unknown prefix or a k outside 1 to 12: the name is built and searched afresh,
    // so the kept array is not indexed out of range.
    return game_.findIn<Clip>(pawPuppy(), prefix + std::to_string(k));
}
// k must be 1 to kNails, as it is used as k - 1 without a check; nail() tests the range first and
// polish() loops within it.
Clip* PuppyGroomPage::nailAt(NailRow row, int k) const {
    return kept_.nails[row][k - 1].get(
        [this, row, k] { return game_.findIn<Clip>(pawPuppy(), nailNames()[row][k - 1]); });
}
Clip* PuppyGroomPage::arrow() const {
    return kept_.arrow.get([this] { return clip("arrMc"); });
}
Clip* PuppyGroomPage::rounds() const {
    return clip("rndMc");
}
Clip* PuppyGroomPage::loadPanel() const {
    return kept_.loadPanel.get([this] { return clip("loadMc"); });
}
// Bar 1 to 5 (`ldM1` .. `ldM5`), each on its own frame of the progress panel.
Clip* PuppyGroomPage::loadBar(int bar) const {
    // Other numbers have no slot among the five kept bars, so they bypass the array.
    if (bar < 1 || bar > 5) return game_.findIn<Clip>(loadPanel(), "ldM" + std::to_string(bar));
    return kept_.loadBars[bar - 1].get([this, bar] {
        static const std::string kNames[] = {"ldM1", "ldM2", "ldM3", "ldM4", "ldM5"};
        return game_.findIn<Clip>(loadPanel(), kNames[bar - 1]);
    });
}
Clip* PuppyGroomPage::iconBar() const {
    return clip("iconMcc");
}
Clip* PuppyGroomPage::icon(const std::string& name) const {
    return game_.findIn<Clip>(iconBar(), name);
}

// The arrow's hot spot or target of the frame shown, or null when that frame has none.
DisplayObject* PuppyGroomPage::arrowPart(const std::string& name) const {
    // Fills the same kept slot as arrow(), so both must go on asking for the same clip.
    Clip* a = kept_.arrow.get([this] { return game_.lookup<Clip>("arrMc"); });
    return a ? a->findDescendantAs<DisplayObject>(name) : nullptr;
}

// ---- shared actions ----

void PuppyGroomPage::play(const std::string& player) {
    game_.bank().play(player);
}

// Accepts null, so callers can pass a lookup's result straight in.
void PuppyGroomPage::setFrame(Clip* c, int frame) {
    if (c) c->gotoAndStop(frame);
}

void PuppyGroomPage::stepOn(Clip* c) {
    if (c && c->currentFrame() < c->totalFrames()) c->nextFrame();
}

// Frame kNailWaiting (2) is what opens a nail to clipNail() and decorate(), which skip nails on
// other frames.
void PuppyGroomPage::setNails(const char* prefix, int frame) {
    for (int k = 1; k <= kNails; ++k) setFrame(nail(prefix, k), frame);
}

// The arrow's frame is also a gate: downfun2() takes the paste only at frame 2 and the waiting
// tool only at 4, and dropPaste() accepts the drop only at 3.
void PuppyGroomPage::showArrow(int frame, const std::string& spot) {
    if (Clip* a = arrow()) HintArrow::show(game_, *a, frame, spot);
}

void PuppyGroomPage::makeAvailable(const std::string& tool) {
    play("starsound");
    if (Clip* t = clip(tool)) ToolIcon::makeAvailable(*t, &game_.hover());
}

// A tool taken up: it takes no more taps (it stays armed) and shows its in-hand frame.
void PuppyGroomPage::takeTool(Clip& tool) {
    tool.setTakesTaps(false);
    // Frame 3 also closes the tool to downfun2(), which accepts tools only on frame 2, so a second
    // tap cannot take it up again.
    tool.gotoAndStop(3);
    game_.hover().detach(tool);
}

// The frame chosen here decides what happens next: upfun2() and moveFun3() pick their action from
// it alone.
void PuppyGroomPage::carry(int cursorFrame) {
    if (auto c = game_.toolCursor()) c->pickUp(cursorFrame);
}

void PuppyGroomPage::pickUp(const std::string& tool, int cursorFrame) {
    play("rollsound");
    if (Clip* t = clip(tool)) takeTool(*t);
    carry(cursorFrame);
}

void PuppyGroomPage::releaseTool() {
    if (auto c = game_.toolCursor()) c->release();
}

// Each bar has its own frame in the progress panel, and loadFrame has to show the bar that rub()
// or polish() will step. The callers pass the bar's number plus one: toolM2 fills bar 2 and asks
// for frame 3.
void PuppyGroomPage::panelsIn(int hintFrame, int loadFrame) {
    const SlideParams in{1, easing::strongOut};
    if (Clip* h = clip("hintMc")) {
        h->gotoAndStop(hintFrame);
        game_.slide(*h, {{TweenProp::x, kHintInX}}, in);
    }
    if (Clip* l = loadPanel()) {
        l->gotoAndStop(loadFrame);
        game_.slide(*l, {{TweenProp::y, kLoadInY}}, in);
    }
}

void PuppyGroomPage::panelsOut() {
    const SlideParams out{1, easing::strongOut};
    if (Clip* h = clip("hintMc")) game_.slide(*h, {{TweenProp::x, kHintOutX}}, out);
    if (Clip* l = loadPanel()) game_.slide(*l, {{TweenProp::y, kLoadOutY}}, out);
}

// The interlude popup zooms in; 2700 ms later `next` clears it and offers the next tool.
void PuppyGroomPage::interlude(void (PuppyGroomPage::*next)()) {
    play("pointsound");
    if (Clip* d = clip("drmMc1")) {
        d->gotoAndStop(kPopupShown);
        game_.transition(*d, TransitionParams::zoom(TransitionDir::in, 0.6));
    }
    // Scheduled even if the popup is not found, so the chain of steps still goes on.
    after(2700, next);
}

void PuppyGroomPage::popupOff() {
    setFrame(clip("drmMc1"), kPopupNone);
}

void PuppyGroomPage::zoomPanel(int frame) {
    play("appearsound");
    if (Clip* z = zoom()) {
        // The frame is set before the zoom starts, and tapTool() puts the nails on their waiting
        // frame straight after this returns.
        z->gotoAndStop(frame);
        game_.transition(*z, TransitionParams::zoom(TransitionDir::in));
    }
}

void PuppyGroomPage::zoomPanelOut() {
    if (Clip* z = zoom()) game_.transition(*z, TransitionParams::zoom(TransitionDir::out));
}

// ---- entry ----

// The screen is rebuilt when entered from another screen; these resets matter only when the
// set-up runs again on the screen already shown.
void PuppyGroomPage::resetForEntry() {
    if (auto c = game_.toolCursor()) c->release();
    for (int k = 1; k <= 8; ++k)
        if (Clip* t = game_.lookup<Clip>("toolM" + std::to_string(k))) {
            ToolIcon::reset(*t);
            // Undoes takeTool(), which switched the taps off.
            t->setTakesTaps(true);
        }
}

void PuppyGroomPage::setup() {
    game_.startActivity(&SoundBank::bgsoundChannel);
    resetForEntry();
    TitleScreen::playFromFrame2(game_, "maskAnim");

    // downfun2() ignores targets that are not armed, so without this the menu button would do
    // nothing.
    Controls::arm(game_.find<DisplayObject>("menuBut02"), &game_.hover());

    if (Clip* h = clip("hintMc")) h->setX(kHintOutX);
    if (Clip* l = loadPanel()) l->setY(kLoadOutY);
    popupOff();
    // The page object outlives the screen, so counts from an earlier visit would otherwise carry
    // over into this one.
    countF = countF1 = countF2 = countF3 = 0;
    if (Clip* f = clip("finalMc1")) f->setX(kParkedRightX);
    if (Clip* i = iconBar()) i->setX(kParkedRightX);

    after(500, &PuppyGroomPage::funBB1);
    rules_.start({{events::pointerDown, [this](Event& e) { downfun2(e); }},
                  {events::pointerUp, [this](Event& e) { upfun2(e); }},
                  {events::pointerMove, [this](Event& e) { moveFun3(e); }}});
    // The next button is armed already at entry, while its panel is still parked at x 1000.
    if (Clip* panel = game_.lookup<Clip>("finalMc1"))
        Controls::arm(game_.findIn<DisplayObject>(panel, "nextBut"), &game_.hover());
}

}  // namespace pc
