#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "shell/toolkit/ScreenRules.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

class Clip;
class DisplayObject;
class LionGame;

// The lion's dress-up level ("level2"): a menu of six wardrobe categories flies in from the
// left, a page of the chosen category's items from the right; an item carried onto the cub
// shows greyed on the empty part it would fill and is put on when released over that part.
// The dressed cub stays in `bgf`, which the result screen saves and prints.
class LionDressLevel {
  public:
    static constexpr int kCategories = 6;

    explicit LionDressLevel(LionGame& game);

    // Whether an item of category 1..6 is worn (dress, head piece, cooler, tail, neck, shoes).
    int boo1 = 0, boo2 = 0, boo3 = 0, boo4 = 0, boo5 = 0, boo6 = 0;
    // Number of the item last picked up: the frame its part gets when it is put on.
    int checkNum1 = 0;

    // The screen's set-up, run at every entry of "level2".
    void setup();
    // Delayed steps: the menu flies in from the left, then the page from the right.
    void fu1();
    void fu2();
    // Pointer-down anywhere: the close, clear and four scroll buttons.
    void downFunc21(Event& e);
    // Pointer-down anywhere: picks up an item by its name.
    void downFun31(Event& e);
    // Pointer-up anywhere: puts the carried item on, or drops it.
    void upFun11(Event& e);
    // A click on category button m<n>: shows page n.
    void clickFun(int n);
    void clickFun1() { clickFun(1); }
    void clickFun2() { clickFun(2); }
    void clickFun3() { clickFun(3); }
    void clickFun4() { clickFun(4); }
    void clickFun5() { clickFun(5); }
    void clickFun6() { clickFun(6); }
    // Page scroll buttons to their top-of-page state (only on "level2").
    void resetArrowFun1();
    // Makes the next button lead on (after every successful put-down).
    void done1();
    // The next button's click: leaves for the result screen.
    void fin();

  private:
    // Flag of category n (1..6).
    int& flag(int n);
    // The clips that wear category n (four shoes for 6); missing ones are left out.
    std::vector<Clip*> parts(int n);
    // What a carried item of category n must be released over.
    DisplayObject* dropTarget(int n);
    // Category of a cursor frame (2..43), or 0 for an empty hand.
    static int categoryOfFrame(int frame);
    // Category and item number of an item name ("c4" -> 3, 4), or {0, 0}.
    static std::pair<int, int> itemOfName(const std::string& name);
    // The y stops of page n's strip, top first.
    static const std::vector<double>& stops(int n);
    bool onLevel() const;
    Clip* model();
    Clip* strip(int page);
    void armItems(Clip& strip);
    void scrollPage(bool down);
    void scrollMenu(bool down);
    void closePage();
    void clearPage();
    void preview(int category, int item);
    void releaseCursor();

    LionGame& game_;
    std::optional<ToolCursor> cursor_;
    ScreenRules rules_;
    HandlePtr nextClick_;
    int noFlag_ = 0;
};

}  // namespace pc
