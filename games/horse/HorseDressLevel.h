#pragma once
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "shell/toolkit/ScreenRules.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

class Clip;
class DisplayObject;
class HorseGame;

// The horse's dress-up level ("level2"): a scrolling menu of seven categories opens the item
// panel `pannelClip` on that category; an item dragged from the panel onto the model
// `modelClip` shows on the model's part `dressMc`k. The finish button records the seven parts'
// frames on the game and opens level 3. Rules on the whole screen: pointer-down `downfun01`,
// pointer-up `upfun01`.
class HorseDressLevel {
  public:
    static constexpr const char* kScreen = "level2";
    static constexpr int kCategories = 7;
    static constexpr int kItems = 6;
    // Cursor frame of item 1..6 of category 1..7: kFirstItemFrame + 6 (k - 1) + (i - 1).
    static constexpr int kFirstItemFrame = 18;
    static constexpr int kLastItemFrame = kFirstItemFrame + kCategories * kItems - 1;
    // The rest positions of the category menu's strip `clip01`.
    static constexpr double kMenuFirstX = 35;
    static constexpr double kMenuSecondX = -237;

    explicit HorseDressLevel(HorseGame& game);

    // The screen's set-up; runs at every entry of "level2".
    void setup();

    void downfun01(Event& e);
    void upfun01(Event& e);
    // Arms the shown panel's items and puts its scroll arrows at the first rest position; the
    // cue of every frame of the panel runs it.
    void decoFun1(Clip& panel);

    // The cursor frame of item `item` of `category`, and back (0 when not an item frame).
    static int itemFrame(int category, int item);
    static int categoryOfFrame(int frame);
    static int itemOfFrame(int frame);
    // The y rest positions (first, second) of category 1..7's panel strip.
    static double stripFirstY(int category);
    static double stripSecondY(int category);

  private:
    // The finish button: the seven choices are the frames the model's parts show now.
    void recordChoices();
    Clip* part(int category);
    Clip* panel();
    int shownCategory();
    void greyOut(DisplayObject& arrow);
    static void lightUp(DisplayObject& arrow);
    void scrollMenu(bool toSecond);
    void scrollPanel(bool toSecond);
    void showCategory(int category);
    void pickUp(const std::string& itemName);

    HorseGame& game_;
    ScreenRules rules_;
    std::optional<ToolCursor> cursor_;
};

}  // namespace pc
