/*
 * Runs a dress-up screen where items are dragged from a category panel onto a model. setup resets
 * the model, arms the controls and starts the two pointer handlers; a pointer-down is routed by
 * the name of its target, and a pointer-up drops what the cursor holds. The cursor's frame carries
 * both category and item from pick-up to drop, and each dress part's own frame is the record of
 * what is worn. Finishing copies those frames into the game before the screen is left.
 */
#include "games/horse/HorseDressLevel.h"

#include <array>

#include "games/horse/HorseGame.h"
#include "shell/controls/Controls.h"

namespace pc {

namespace {

// The label a dress part stands on when nothing of its category is worn.
constexpr const char* kEnd = "end";
constexpr const char* kPanelSymbol = "pppq1_466";
constexpr const char* kItemPrefix = "dragClip";
constexpr const char* kMenuPrefix = "menu";

const TransitionParams kMenuFlyIn = TransitionParams::fly(TransitionDir::in, 2);
const TransitionParams kPanelFlyIn = TransitionParams::fly(TransitionDir::in, 6);
const TransitionParams kPutOnFlash = TransitionParams::photo(TransitionDir::in, 0.4, easing::none);
const SlideParams kScroll{1, easing::strongOut};

// The two y positions at which a category's item strip may rest. scrollPanel compares against them
// exactly and slides to the same values.
struct StripStops {
    double first;
    double second;
};
// Indexed by category minus 1: the strip of category 1 rests at 184 and, scrolled, at -178.
constexpr std::array<StripStops, HorseDressLevel::kCategories> kStripStops{{
    {184, -178},
    {197, -163},
    {164, -170},
    {180, -178},
    {180, -180},
    {183, -176},
    {170, -176},
}};

// The number after `prefix` in `name` when it lies in 1..last ("dragClip4" -> 4), else 0.
int numberAfter(const std::string& name, const std::string& prefix, int last) {
    // Exactly one character may follow the prefix, so numbers above 9 can't be read. "menuBut2"
    // gives 0 for the prefix "menu" and is not mistaken for a category button.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = name.back() - '0';
    return n >= 1 && n <= last ? n : 0;
}

}  // namespace

HorseDressLevel::HorseDressLevel(HorseGame& game) : game_(game), rules_(game, kScreen) {
    // One cue for each category's panel frame, so decoFun1 prepares the items and arrows whenever
    // the panel changes to another category.
    for (int k = 1; k <= kCategories; ++k)
        game_.symbolCue(kPanelSymbol, k, [this](Clip& p) { decoFun1(p); });
}

// Each category owns a block of kItems consecutive cursor frames. Item 1 of category 2 lies at
// kFirstItemFrame + kItems, which categoryOfFrame and itemOfFrame turn back into 2 and 1.
int HorseDressLevel::itemFrame(int category, int item) {
    return kFirstItemFrame + kItems * (category - 1) + (item - 1);
}

int HorseDressLevel::categoryOfFrame(int frame) {
    // Zero means the frame holds no item; upfun01 relies on this to ignore a release with an empty
    // hand.
    if (frame < kFirstItemFrame || frame > kLastItemFrame) return 0;
    return (frame - kFirstItemFrame) / kItems + 1;
}

int HorseDressLevel::itemOfFrame(int frame) {
    if (frame < kFirstItemFrame || frame > kLastItemFrame) return 0;
    return (frame - kFirstItemFrame) % kItems + 1;
}

double HorseDressLevel::stripFirstY(int category) {
    // at() throws for a category outside the table, so callers must rule out 0 first, as
    // scrollPanel does.
    return kStripStops.at(static_cast<size_t>(category - 1)).first;
}

double HorseDressLevel::stripSecondY(int category) {
    return kStripStops.at(static_cast<size_t>(category - 1)).second;
}

Clip* HorseDressLevel::part(int category) {
    Clip* model = game_.findIn<Clip>(game_.find<DisplayObject>("bgMc"), HorseGame::kModel);
    return game_.findIn<Clip>(model, "dressMc" + std::to_string(category));
}

Clip* HorseDressLevel::panel() {
    return game_.find<Clip>("pannelClip");
}

// The panel's current frame is what tells which category is open. The result is 0 when there is no
// panel or it stands on another frame.
int HorseDressLevel::shownCategory() {
    Clip* p = panel();
    int k = p ? p->currentFrame() : 0;
    return k >= 1 && k <= kCategories ? k : 0;
}

void HorseDressLevel::greyOut(DisplayObject& arrow) {
    // The game's own colour matrix is used when it has one, the shared grey filter otherwise.
    arrow.setFilter(game_.mColourMatrix ? *game_.mColourMatrix : Controls::greyFilter());
    arrow.setTakesTaps(false);
}

void HorseDressLevel::lightUp(DisplayObject& arrow) {
    arrow.setVisible(true);
    arrow.setFilter(std::nullopt);
    arrow.setTakesTaps(true);
}

void HorseDressLevel::setup() {
    game_.rootClip().stop();
    if (auto* menu = game_.find<DisplayObject>("mainMenu")) game_.transition(*menu, kMenuFlyIn);
    game_.followCursor();
    // Dropped before it is rebuilt, so without a dragMc there is no cursor left, and pickUp and
    // upfun01 then do nothing.
    cursor_.reset();
    if (Clip* drag = game_.find<Clip>("dragMc"))
        cursor_.emplace(game_, *drag, "hitMc", std::nullopt);
    game_.bank().bg2soundChannel();
    Controls::arm(game_.find<DisplayObject>("menuBut2"), &game_.hover());
    Controls::arm(game_.findIn<DisplayObject>(panel(), "clearBut"), &game_.hover());
    Controls::arm(game_.find<DisplayObject>("finishBut"), &game_.hover());
    auto* left = game_.find<DisplayObject>("arrowClip2");
    auto* right = game_.find<DisplayObject>("arrowClip1");
    if (left && right) {
        // The menu strip begins at its first position, so only the arrow that leads to the second
        // one is live.
        greyOut(*left);
        lightUp(*right);
        for (DisplayObject* a : {left, right}) {
            // downfun01 ignores targets that are not armed, so the arrows need this even though
            // lightUp and greyOut control their taps.
            a->setArmed(true);
            a->setTapsOnParts(true);
        }
    }
    // The model starts undressed, whatever was chosen before.
    for (int k = 1; k <= kCategories; ++k)
        if (Clip* p = part(k)) p->gotoAndStop(kEnd);
    for (int k = 1; k <= kCategories; ++k)
        Controls::arm(game_.find<DisplayObject>(kMenuPrefix + std::to_string(k)), &game_.hover());
    rules_.start({{events::pointerDown, [this](Event& e) { downfun01(e); }},
                  {events::pointerUp, [this](Event& e) { upfun01(e); }}});
}

void HorseDressLevel::decoFun1(Clip& p) {
    for (int i = 1; i <= kItems; ++i)
        Controls::arm(game_.findIn<DisplayObject>(&p, kItemPrefix + std::to_string(i)),
                      &game_.hover());
    auto* down = game_.findIn<DisplayObject>(&p, "arrowMc1");
    auto* up = game_.findIn<DisplayObject>(&p, "arrowMc2");
    if (!down || !up) return;
    for (DisplayObject* a : {down, up}) {
        a->setArmed(true);
        a->setTapsOnParts(true);
    }
    // The new strip stands at its first position, so it can only be scrolled down.
    greyOut(*up);
    lightUp(*down);
}

// Saves the frame each dress part shows, which is the chosen item or the frame of the end label. A
// part that can't be found leaves its old value in the game.
void HorseDressLevel::recordChoices() {
    struct Choice {
        int category;
        int* value;
    };
    for (Choice c : {Choice{1, &game_.hairNo2}, Choice{2, &game_.hairNo}, Choice{3, &game_.headNo},
                     Choice{4, &game_.seatNo1}, Choice{5, &game_.seatNo2}, Choice{6, &game_.tailNo},
                     Choice{7, &game_.legNo}})
        if (Clip* p = part(c.category)) *c.value = p->currentFrame();
}

// A strip moves only from one of its rest positions; the arrow just used greys out as the
// slide starts, so it takes no taps while the strip moves.
void HorseDressLevel::scrollMenu(bool toSecond) {
    Clip* strip = game_.find<Clip>("clip01");
    auto* left = game_.find<DisplayObject>("arrowClip2");
    auto* right = game_.find<DisplayObject>("arrowClip1");
    if (!strip || !left || !right) return;
    // While the strip slides it is at neither stop, so a tap on the newly lit arrow is ignored
    // until the strip has arrived.
    if (strip->x() != (toSecond ? kMenuFirstX : kMenuSecondX)) return;
    lightUp(toSecond ? *left : *right);
    greyOut(toSecond ? *right : *left);
    game_.slide(*strip, {{TweenProp::x, toSecond ? kMenuSecondX : kMenuFirstX}}, kScroll);
}

void HorseDressLevel::scrollPanel(bool toSecond) {
    int k = shownCategory();
    Clip* strip = game_.findIn<Clip>(panel(), "clip");
    auto* down = game_.findIn<DisplayObject>(panel(), "arrowMc1");
    auto* up = game_.findIn<DisplayObject>(panel(), "arrowMc2");
    // This check must come before the stops are looked up, because category 0 has no entry in the
    // table.
    if (k == 0 || !strip || !down || !up) return;
    // For category 3 a scroll down is accepted only at 164 and slides to -170; the way back is
    // accepted only at -170.
    if (strip->y() != (toSecond ? stripFirstY(k) : stripSecondY(k))) return;
    lightUp(toSecond ? *up : *down);
    greyOut(toSecond ? *down : *up);
    game_.slide(*strip, {{TweenProp::y, toSecond ? stripSecondY(k) : stripFirstY(k)}}, kScroll);
}

// A new category's panel frame builds its strip at the first rest position, and the frame's
// cue resets the scroll arrows to match.
void HorseDressLevel::showCategory(int category) {
    Clip* p = panel();
    if (!p) return;
    p->gotoAndStop(category);
    game_.transition(*p, kPanelFlyIn);
}

void HorseDressLevel::pickUp(const std::string& itemName) {
    int k = shownCategory();
    int i = numberAfter(itemName, kItemPrefix, kItems);
    if (k == 0 || i == 0 || !cursor_) return;
    // The frame alone tells the drop what was taken, so changing the panel while dragging does not
    // alter the item.
    cursor_->pickUp(itemFrame(k, i));
}

void HorseDressLevel::downfun01(Event& e) {
    if (!e.target || !e.target->armed()) return;
    const std::string name = e.target->name();
    int menu = numberAfter(name, kMenuPrefix, kCategories);
    // Stays true for each control handled below and earns the click sound at the end. The two
    // buttons that leave the screen play it themselves and return early.
    bool counted = true;
    if (numberAfter(name, kItemPrefix, kItems) != 0) {
        pickUp(name);
    } else if (name == "clearBut") {
        // Undresses only the category whose panel is open; the other parts keep their items.
        if (Clip* p = part(shownCategory())) p->gotoAndStop(kEnd);
    } else if (menu != 0) {
        showCategory(menu);
    } else if (name == "arrowClip1") {
        scrollMenu(true);
    } else if (name == "arrowClip2") {
        scrollMenu(false);
    } else if (name == "arrowMc1") {
        scrollPanel(true);
    } else if (name == "arrowMc2") {
        scrollPanel(false);
    } else if (name == "menuBut2") {
        game_.bank().rollsound1();
        // An item may still be in hand when the screen is left, so it is put away first.
        game_.handEmpty();
        game_.backToMap(rules_);
        return;
    } else if (name == "finishBut") {
        game_.bank().rollsound1();
        // The choices are read from the parts on the screen, so they are saved before going back
        // to the map.
        recordChoices();
        game_.selectNo2 = 1;
        game_.backToMap(rules_);
        return;
    } else {
        counted = false;
    }
    if (counted) game_.bank().rollsound1();
}

void HorseDressLevel::upfun01(Event&) {
    if (!cursor_) return;
    // Frame and overlap are both taken before the hand is emptied, since they describe the item
    // being dropped.
    const int frame = cursor_->frame();
    const int k = categoryOfFrame(frame);
    if (k == 0) return;
    Clip* model = game_.findIn<Clip>(game_.find<DisplayObject>("bgMc"), HorseGame::kModel);
    const bool onModel = model && cursor_->overlaps(*model);
    // No item stays in hand after a release, wherever it was dropped.
    game_.handEmpty();
    // An item released away from the model is simply gone from the hand, and the outfit stays as
    // it was.
    if (!onModel) return;
    game_.bank().dressupsound();
    if (Clip* p = part(k)) {
        // The part's frame is the item number, replacing whatever was worn in that category;
        // recordChoices later reads the same frame.
        p->gotoAndStop(itemOfFrame(frame));
        game_.transition(*p, kPutOnFlash);
    }
}

}  // namespace pc
