/*
 * Runs a drag-and-drop wardrobe in which one number, 1 to 6, names a category, its page, its flag
 * and its parts on the model. setup() undresses the model, hides the menus and starts the delayed
 * fly-ins. A press on an item sets the cursor to a frame that encodes category and item, and the
 * release decodes that frame to decide what to put on. A part on its "end" frame counts as empty,
 * while the boo flags tell a worn item from a mere preview. The first successful drop opens the
 * way to the result screen.
 */
#include "games/lion/LionDressLevel.h"

#include <algorithm>
#include <array>

#include "games/lion/LionGame.h"
#include "shell/controls/Controls.h"
#include "shell/toolkit/StepChain.h"

namespace pc {

namespace {

constexpr const char* kScreen = "level2";
constexpr const char* kEnd = "end";
constexpr double kMenuTop = 155;
constexpr double kMenuBottom = -147;
constexpr double kParkX = 1500;

// One wardrobe category: its item letter and count, and the cursor frame before item 1.
struct Category {
    char letter;
    int items;
    int base;
};
// Row order gives the category number. Each base is the previous base plus the previous count (1 +
// 12 = 13, 13 + 6 = 19), so the cursor frames of two categories never overlap. Changing a count
// shifts the later bases and the cursor's frames with them.
constexpr std::array<Category, LionDressLevel::kCategories> kCategoryTable{{
    {'a', 12, 1},  // dresses
    {'b', 6, 13},  // head pieces
    {'c', 6, 19},  // coolers
    {'d', 6, 25},  // tail pieces
    {'e', 6, 31},  // neck pieces
    {'f', 6, 37},  // shoes
}};
constexpr int kShoes = 6;
constexpr int kCooler = 3;

// Symbols of the screen whose instances set themselves up when they are built.
constexpr const char* kPagesSymbol = "LionDressPages";
constexpr const char* kMenuStripSymbol = "LionDressMenuStrip";
constexpr const char* kStripSymbol = "LionDressStrip";

const TransitionParams kFlyInLeft = TransitionParams::fly(TransitionDir::in, 4);
const TransitionParams kFlyInRight = TransitionParams::fly(TransitionDir::in, 6);
const TransitionParams kPutOnFlash = TransitionParams::photo(TransitionDir::in, 0.4);

bool onEnd(const Clip& c) {
    return c.currentLabel() == kEnd;
}

}  // namespace

// The cues are registered once, here, because pages and strips are built anew as frames change and
// their buttons must be armed each time. The callbacks hold this object's address, so it must stay
// in place while the game can run them.
LionDressLevel::LionDressLevel(LionGame& game) : game_(game), rules_(game, kScreen) {
    for (int page = 1; page <= kCategories; ++page)
        game_.symbolCue(kPagesSymbol, page, [this, page](Clip& pages) {
            resetArrowFun1();
            // Later pages are reached through gotoAndStop() in clickFun(), so only page 1 has to
            // stop the clip and arm the close and clear buttons.
            if (page != 1) return;
            pages.stop();
            for (const char* name : {"clsbtn", "clrbtn"})
                if (auto* b = pages.childByName(name)) Controls::arm(*b, &game_.hover());
        });
    for (int n = 1; n <= kCategories; ++n)
        game_.symbolCue(kStripSymbol + std::to_string(n), 1,
                        [this](Clip& strip) { armItems(strip); });
    game_.symbolCue(kMenuStripSymbol, 1, [this](Clip& menu) {
        for (int n = 1; n <= kCategories; ++n)
            if (auto* m = menu.childByName("m" + std::to_string(n)))
                Controls::arm(*m, &game_.hover());
    });
}

bool LionDressLevel::onLevel() const {
    return rules_.onScreen();
}

int& LionDressLevel::flag(int n) {
    switch (n) {
        case 1:
            return boo1;
        case 2:
            return boo2;
        case 3:
            return boo3;
        case 4:
            return boo4;
        case 5:
            return boo5;
        case 6:
            return boo6;
        default:
            // An unknown number gets a spare slot that is zeroed on each request, so callers can
            // read or write it without touching a real flag.
            return noFlag_ = 0;
    }
}

// Each category owns the frames base + 1 to base + items. Frame 23 lies above 19 and not above 25,
// so it is category 3; frame 1 lies in no range and gives 0.
int LionDressLevel::categoryOfFrame(int frame) {
    for (int n = kCategories; n >= 1; --n) {
        const Category& c = kCategoryTable[n - 1];
        if (frame > c.base && frame <= c.base + c.items) return n;
    }
    return 0;
}

// Accepts a category letter followed by one or two digits without a leading zero, within that
// category's count. "a12" builds 1, then 1 * 10 + 2 = 12, and gives {1, 12}; "c7" and "a01" give
// {0, 0}. Button names such as "mup" or "down11" fail too, so they are never taken for items.
std::pair<int, int> LionDressLevel::itemOfName(const std::string& name) {
    if (name.size() < 2 || name.size() > 3) return {0, 0};
    for (int n = 1; n <= kCategories; ++n) {
        const Category& c = kCategoryTable[n - 1];
        if (name[0] != c.letter) continue;
        int k = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') return {0, 0};
            k = k * 10 + (name[i] - '0');
        }
        if (name[1] == '0' || k < 1 || k > c.items) return {0, 0};
        return {n, k};
    }
    return {0, 0};
}

// Scrolling down lowers y, so the values fall from the top stop to the bottom one. scrollPage()
// compares a strip's y with these numbers exactly, so they must match the position at which the
// strip is built. An unknown page gives an empty list.
const std::vector<double>& LionDressLevel::stops(int n) {
    static const std::array<std::vector<double>, kCategories> table{{
        {1741, 1384, 1037, 686, 340, -9},
        {244, -69},
        {1, -132},
        {-6, -294},
        {112, -120},
        {125, -137},
    }};
    static const std::vector<double> none;
    return n >= 1 && n <= kCategories ? table[n - 1] : none;
}

Clip* LionDressLevel::model() {
    Clip* bgf = game_.find<Clip>("bgf");
    return game_.findIn<Clip>(bgf, "model");
}

Clip* LionDressLevel::strip(int page) {
    return game_.findIn<Clip>(game_.find<Clip>("submenu"), "ss" + std::to_string(page));
}

// The clips are looked up on each call instead of being stored. Callers loop over the result
// because shoes give up to four clips, and it may be empty.
std::vector<Clip*> LionDressLevel::parts(int n) {
    std::vector<Clip*> out;
    Clip* m = model();
    auto add = [&](const char* holder, const char* part) {
        if (Clip* p = game_.findIn<Clip>(game_.findIn<Clip>(m, holder), part)) out.push_back(p);
    };
    switch (n) {
        case 1:
            add("body", "dress");
            break;
        case 2:
            add("head", "head1");
            break;
        case 3:
            add("head", "cooler");
            break;
        case 4:
            add("tail", "tail1");
            break;
        case 5:
            add("body", "neck1");
            break;
        case 6:
            for (const char* leg : {"leg1", "leg2", "leg3", "leg4"}) add(leg, "shoe");
            break;
        default:
            break;
    }
    return out;
}

// A dress or head piece is dropped on the very part it fills. The cooler, tail and neck pieces
// accept the whole head, tail or body that holds their part, and shoes share the single "hit" area
// in place of four separate legs.
DisplayObject* LionDressLevel::dropTarget(int n) {
    Clip* m = model();
    switch (n) {
        case 1:
            return game_.findIn<DisplayObject>(game_.findIn<Clip>(m, "body"), "dress");
        case 2:
            return game_.findIn<DisplayObject>(game_.findIn<Clip>(m, "head"), "head1");
        case 3:
            return game_.findIn<DisplayObject>(m, "head");
        case 4:
            return game_.findIn<DisplayObject>(m, "tail");
        case 5:
            return game_.findIn<DisplayObject>(m, "body");
        case 6:
            return game_.findIn<DisplayObject>(m, "hit");
        default:
            return nullptr;
    }
}

void LionDressLevel::armItems(Clip& strip) {
    for (auto& item : strip.children())
        if (item && itemOfName(item->name()).first != 0) Controls::arm(*item, &game_.hover());
}

void LionDressLevel::setup() {
    // The game's "level2" set-up has stopped the root, started the music and the mask.
    for (int n = 1; n <= kCategories; ++n) flag(n) = 0;

    Clip* next = game_.find<Clip>("nextBut");
    if (next) Controls::arm(*next, &game_.hover());
    for (const char* name : {"mup", "mdown", "up11", "down11"})
        if (auto* b = game_.find<DisplayObject>(name)) Controls::arm(*b, nullptr);
    for (const char* name : {"menuMc", "mup", "mdown", "up11", "down11", "submenu"})
        if (auto* e = game_.find<DisplayObject>(name)) e->setVisible(false);
    // The level can be entered again after a replay, so each part goes back to its empty frame and
    // loses any grey filter left from a preview. This must agree with the flags cleared above.
    for (int n = 1; n <= kCategories; ++n)
        for (Clip* p : parts(n)) {
            p->gotoAndStop(kEnd);
            p->setFilter(std::nullopt);
        }

    StepChain(game_, kScreen).after(600, [this] { fu1(); });

    if (auto* clear = game_.find<DisplayObject>("clrbtn")) {
        clear->setArmed(true);
        clear->setTapsOnParts(true);
    }
    checkNum1 = 0;

    // The page starts on its top stop, so its up button starts inactive: frame 2, disarmed.
    resetArrowFun1();
    if (next) next->setVisible(true);
    if (Clip* up = game_.find<Clip>("mup")) {
        up->gotoAndStop(2);
        up->setTakesTaps(false);
    }
    game_.bank().rollsound();
    if (Clip* first = strip(1)) armItems(*first);

    // The old cursor is destroyed before a new one is built for the clip of this entry. Without a
    // "dragMc" clip cursor_ stays empty, and the item handlers return early.
    cursor_.reset();
    if (Clip* drag = game_.find<Clip>("dragMc")) cursor_.emplace(game_, *drag, "hit", kParkX);
    // Dropping the old handle lets done1() attach a fresh listener to this entry's next button.
    nextClick_.reset();
    for (int n = 1; n <= kCategories; ++n) {
        auto* m = game_.find<DisplayObject>("m" + std::to_string(n));
        if (!m) continue;
        game_.listenOnScreen(*m, events::tap, [this, m, n](Event&) {
            if (m->armed()) clickFun(n);
        });
        Controls::arm(*m, &game_.hover());
    }
    // Both pointer-down handlers see the same press, but no scroll, close or clear button has a
    // valid item name, so at most one of them acts on it.
    rules_.start({{events::pointerDown, [this](Event& e) { downFunc21(e); }},
                  {events::pointerDown, [this](Event& e) { downFun31(e); }},
                  {events::pointerUp, [this](Event& e) { upFun11(e); }}});
}

void LionDressLevel::fu1() {
    if (!onLevel()) return;
    for (const char* name : {"menuMc", "mup", "mdown"})
        if (auto* e = game_.find<DisplayObject>(name)) game_.transition(*e, kFlyInLeft);
    StepChain(game_, kScreen).after(600, [this] { fu2(); });
}

void LionDressLevel::fu2() {
    if (!onLevel()) return;
    for (const char* name : {"up11", "down11", "submenu"})
        if (auto* e = game_.find<DisplayObject>(name)) game_.transition(*e, kFlyInRight);
}

void LionDressLevel::clickFun(int n) {
    Clip* pages = game_.find<Clip>("submenu");
    if (!pages) return;
    // A new page builds its strip at the top stop and its frame cue resets the scroll buttons;
    // the page already shown stays as it is.
    pages->gotoAndStop(n);
    game_.bank().rollsound();
    for (const char* name : {"submenu", "up11", "down11"})
        if (auto* e = game_.find<DisplayObject>(name)) game_.transition(*e, kFlyInRight);
    if (Clip* s = strip(n)) armItems(*s);
}

// Matches a strip at its top stop: up is disarmed on frame 2, down is armed on frame 1. Each page
// has at least two stops, so down always has somewhere to go. The level check matters because the
// page cues registered in the constructor also call this.
void LionDressLevel::resetArrowFun1() {
    if (!onLevel()) return;
    if (Clip* up = game_.lookup<Clip>("up11")) {
        up->gotoAndStop(2);
        up->setArmed(false);
    }
    if (Clip* down = game_.lookup<Clip>("down11")) {
        down->setArmed(true);
        down->gotoAndStop(1);
    }
}

// Presses are told apart by the target's name. The armed check is what makes a page scroll button
// at the end of its range do nothing, since scrollPage() disarms it there.
void LionDressLevel::downFunc21(Event& e) {
    if (!e.target || !e.target->armed()) return;
    const std::string& name = e.target->name();
    if (name == "mdown")
        scrollMenu(true);
    else if (name == "mup")
        scrollMenu(false);
    else if (name == "down11")
        scrollPage(true);
    else if (name == "up11")
        scrollPage(false);
    else if (name == "clsbtn")
        closePage();
    else if (name == "clrbtn")
        clearPage();
}

void LionDressLevel::scrollMenu(bool down) {
    Clip* menu = game_.find<Clip>("menuMc1");
    Clip* up = game_.find<Clip>("mup");
    Clip* dn = game_.find<Clip>("mdown");
    if (!menu || !up || !dn) return;
    // The menu moves only from one of its two stops, so a tap during a move does nothing.
    if (menu->y() != (down ? kMenuTop : kMenuBottom)) return;
    game_.bank().rollsound();
    Clip* now = down ? up : dn;
    Clip* spent = down ? dn : up;
    now->gotoAndStop(1);
    now->setTakesTaps(true);
    spent->setTakesTaps(false);
    spent->gotoAndStop(2);
    game_.slide(*menu, {{TweenProp::y, down ? kMenuBottom : kMenuTop}}, {1, easing::strongOut});
}

void LionDressLevel::scrollPage(bool down) {
    Clip* pages = game_.find<Clip>("submenu");
    Clip* up = game_.find<Clip>("up11");
    Clip* dn = game_.find<Clip>("down11");
    if (!pages || !up || !dn) return;
    int page = pages->currentFrame();
    Clip* s = strip(page);
    const auto& st = stops(page);
    if (!s || st.empty()) return;
    auto at = std::find(st.begin(), st.end(), s->y());
    if (at == st.end()) return;  // between stops: one stop per tap
    auto i = static_cast<size_t>(at - st.begin());
    // Stops at either end of the list; this also keeps i - 1 from wrapping round, as the index is
    // unsigned.
    if (down ? i + 1 >= st.size() : i == 0) return;
    size_t j = down ? i + 1 : i - 1;
    game_.bank().rollsound();
    game_.slide(*s, {{TweenProp::y, st[j]}}, {1, easing::strongOut});
    Clip* other = down ? up : dn;
    Clip* self = down ? dn : up;
    other->setArmed(true);
    other->gotoAndStop(1);
    // The buttons are set for the stop being moved to, before the slide ends. On page 1, down from
    // 340 has i = 4 and j = 5; 5 + 1 equals the six stops, so the down button goes to frame 2 and
    // is disarmed. From 1384, j is 2 and it stays armed.
    bool end = down ? j + 1 == st.size() : j == 0;
    self->gotoAndStop(end ? 2 : 1);
    self->setArmed(!end);
}

void LionDressLevel::closePage() {
    game_.bank().play("dressupsound2");
    if (auto* pages = game_.find<DisplayObject>("submenu"))
        game_.transition(*pages,
                         TransitionParams::fly(TransitionDir::out, 6, 1, easing::bounceOut));
    for (const char* name : {"up11", "down11"})
        if (auto* e = game_.find<DisplayObject>(name))
            game_.transition(*e, TransitionParams::fly(TransitionDir::out, 6));
}

// Page and category share a number, so the page's current frame tells which parts to empty. Items
// of the other categories stay on.
void LionDressLevel::clearPage() {
    Clip* pages = game_.find<Clip>("submenu");
    if (!pages) return;
    int page = pages->currentFrame();
    for (Clip* p : parts(page)) {
        p->gotoAndStop(kEnd);
        p->setFilter(std::nullopt);
    }
    flag(page) = 0;
}

// Item "c4" gives category 3 and item 4, so the cursor shows frame 19 + 4 = 23. The item number is
// also kept in checkNum1, which upFun11() later uses as the part's own frame.
void LionDressLevel::downFun31(Event& e) {
    if (!e.target || !e.target->armed() || !cursor_) return;
    auto [category, item] = itemOfName(e.target->name());
    if (category == 0) return;
    cursor_->pickUp(kCategoryTable[category - 1].base + item);
    game_.bank().rollsound();
    checkNum1 = item;
    preview(category, item);
}

// Only an empty part previews, greyed, so a worn item stays as it is until another is put on.
// The cooler also needs the head itself on its "end" frame.
void LionDressLevel::preview(int category, int item) {
    if (category == kCooler) {
        Clip* head = game_.findIn<Clip>(model(), "head");
        if (!head || !onEnd(*head)) return;
    }
    auto ps = parts(category);
    // The empty list is tested separately because all_of() is true for it. For shoes, a single
    // worn one is enough to prevent the preview.
    if (ps.empty() || !std::all_of(ps.begin(), ps.end(), [](Clip* p) { return onEnd(*p); })) return;
    // The title screen's set-up fills mColourMatrix; the fallback covers a level reached without
    // it.
    const ColorMatrix grey = game_.mColourMatrix ? *game_.mColourMatrix : Controls::greyFilter();
    for (Clip* p : ps) {
        p->gotoAndStop(item);
        // The carried cooler is shown on the head as it is, in colour.
        if (category != kCooler) p->setFilter(grey);
    }
}

// The category comes from the cursor's frame, so a release with an empty hand ends here. On a hit
// the frame is set again even if a preview already shows it, because a part that was already worn
// had no preview and still shows the old item. The filter is cleared in both outcomes.
void LionDressLevel::upFun11(Event&) {
    if (!cursor_) return;
    int category = categoryOfFrame(cursor_->frame());
    if (category == 0) return;
    DisplayObject* target = dropTarget(category);
    auto ps = parts(category);
    if (target && cursor_->overlaps(*target)) {
        flag(category) = 1;
        for (Clip* p : ps) {
            p->gotoAndStop(checkNum1);
            if (category != kShoes) game_.transition(*p, kPutOnFlash);
            p->setFilter(std::nullopt);
        }
        releaseCursor();
        done1();
        game_.bank().play("dressupsound2");
        return;
    }
    // After a miss, a part that isn't worn goes back to "end", which undoes the preview. A worn
    // one keeps its frame, since preview() didn't change it.
    for (Clip* p : ps) {
        if (flag(category) == 0) p->gotoAndStop(kEnd);
        p->setFilter(std::nullopt);
    }
    releaseCursor();
}

void LionDressLevel::releaseCursor() {
    if (cursor_) cursor_->release();
}

void LionDressLevel::done1() {
    Clip* next = game_.find<Clip>("nextBut");
    if (!next) return;
    game_.hover().attach(*next);
    next->setVisible(true);
    next->setArmed(true);
    // This runs after each successful drop, so a live listener is kept; adding another would call
    // fin() more than once per tap.
    if (nextClick_ && nextClick_->alive()) return;
    nextClick_ = game_.listenOnScreen(*next, events::tap, [this, next](Event&) {
        if (next->armed()) fin();
    });
}

// The pointer rules and the next button's listener are ended before the screen changes, so no
// further press or tap is handled while leaving.
void LionDressLevel::fin() {
    rules_.stop();
    if (nextClick_) nextClick_->cancel();
    game_.goToScreen("finalPage");
}

}  // namespace pc
