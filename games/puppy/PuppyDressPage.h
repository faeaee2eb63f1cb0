#pragma once
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "games/puppy/PuppyDressPageKinds.h"
#include "shell/toolkit/ScreenRules.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

class Clip;
class DisplayObject;
class PuppyGame;

// The puppy's dress-up ("page3"): the puppy slides in with a category panel and an item
// panel of three items a page; an item carried onto the puppy is put on (replacing what it
// wore of that kind), the clear button takes the shown kind off, and the next button leads
// to the result with the puppy as dressed in `finalBg`. Rules on the whole screen: tap
// `clickFunc1`, pointer-down `downFunc1`, pointer-up `upFunc1`.
class PuppyDressPage {
  public:
    static constexpr const char* kScreen = "page3";
    static constexpr const char* kItemPanel = "PuppyDressItemPanel";
    static constexpr const char* kModel = "PuppyDressModel";
    static constexpr const char* kEnd = "end";

    explicit PuppyDressPage(PuppyGame& game);

    // The screen's set-up; runs at every entry of "page3".
    void setup();

    void clickFunc1(Event& e);
    void downFunc1(Event& e);
    void upFunc1(Event& e);
    // The opening steps: the puppy slides in, then the panels and the next button.
    void dressupFunc_01();
    void dressupFunc_02();

  private:
    // Arms the page the item panel shows now: its items zoom in, clear and the page arrows.
    void setUpPage(Clip& panel, int frame);
    // The kind of the item panel's page shown now, or null.
    const PuppyDressKind* shownKind();
    Clip* wardrobe(const PuppyDressKind& kind);
    // The item panel shows `frame` (a page of the kind shown; no frame outside it).
    void turnPage(int frame);
    void openKind(const PuppyDressKind& kind);
    void leave(const char* screen);

    PuppyGame& game_;
    ScreenRules rules_;
    std::optional<ToolCursor> cursor_;
};

}  // namespace pc
