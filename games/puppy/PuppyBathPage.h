#pragma once
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "shell/toolkit/KeptLookup.h"
#include "shell/toolkit/ScreenRules.h"

namespace pc {

class Clip;
class DisplayObject;
class PuppyGame;
class ToolCursor;

// The puppy's bath ("page1"): the tub phase, then the drying phase on the same screen, ending
// with the closing panel whose next button opens level 2. Three pointer rules drive the whole
// screen: pointer-down `clickFunc3`, pointer-up `clickFunc31`, pointer-move `moveFun31`.
// The screen keeps no counters: its progress is in the frames of its clips (which tool or hot
// spot is armed, how far each overlay is worked, the cap, `tool09`'s frame).
// Split like the other activities: PuppyBathPage.cpp (entry and shared helpers), ...Pointer
// (the three rules and the rubbing), ...Steps (the tub), ...StepsDrying (the drying and the
// finish), ...Cues (the frame cues of the bath's clips).
class PuppyBathPage {
  public:
    static constexpr const char* kScreen = "page1";

    // Binds the frame cues of the bath's clips (once, for the module's life).
    explicit PuppyBathPage(PuppyGame& game);

    // The praise word shown last (1 to 4), drawn from the game's random source.
    int randomwords = 0;

    // The screen's set-up; runs at every entry of "page1".
    void setup();

    void clickFunc3(Event& e);
    void clickFunc31(Event& e);
    void moveFun31(Event& e);

    // The chain's steps; each does nothing once the game has left "page1".
    void feedFunc_1();
    void feedFunc_2();
    void feedFunc_02();
    void feedFunc_002();
    void feedFunc_3();
    void feedFunc_04();
    void feedFunc_4();
    void feedFunc_5();
    void feedFunc_6();
    void feedFunc_7();
    void feedFunc_8();
    void feedFunc_9();
    void feedFunc_10();
    void feedFunc_010();
    void feedFunc_11();
    void feedFunc_13();
    void feedFunc_14();
    void feedFunc_15();
    void feedFunc_16();
    void feedFunc_12();
    void feedFunc_17();
    void feedFunc_021();
    void feedFunc_022();
    void feedFunc_18();
    void feedFunc_19();
    void feedFunc_20();
    void feedFunc_21();
    void feedFunc_22();
    void feedFunc_23();
    void feedFunc_24();
    void feedFunc_25();

  private:
    bool onScreen() const;
    // Runs step after ms if the game still shows "page1"; pending steps also end at the next
    // screen set-up.
    void after(double ms, void (PuppyBathPage::*step)());
    void bindCues();
    void resetForEntry();

    // Pointer-down actions.
    void menuBut01();
    void nextBut();
    bool tapTool(const std::string& name);
    bool tapSpot(const std::string& name);
    void tapCapIcon();
    // Pointer-up: the drop of what the cursor carries, when it is on its target.
    void drop(int carried);
    // Pointer-move: one rub of the tool in hand; true when it counted.
    void rub(ToolCursor& cursor, int tool);
    void completeRub(int tool);

    // Shared actions of the steps.
    void makeAvailable(const std::string& tool);
    void pickUp(const std::string& tool, int cursorFrame, int arrowFrame);
    void carry(int cursorFrame);
    void releaseTool();
    void praise();
    void startFill();
    void showArrow(int frame, const std::string& spot = {});
    void showInstruction(int frame);
    void comeIn(DisplayObject* element);
    void showerOn(bool first);
    void showerOff();
    void tubEyesStop();
    void tubEyesPlay();
    void dryEyesStop();
    void dryEyesPlay();
    void setFrame(Clip* clip, int frame);
    void play(const std::string& player);

    // Lookups. The tub and the dry puppy hold children of the same names, so theirs are
    // looked up inside each puppy.
    Clip* clip(const std::string& name) const;
    Clip* scene() const;
    Clip* tubGroup() const;
    Clip* tubPuppy() const;
    Clip* tubPart(const std::string& name) const;
    Clip* dryPuppy() const;
    Clip* dryPart(const std::string& name) const;
    Clip* dryHead() const;
    Clip* headPart(const std::string& name) const;
    Clip* bar() const;
    Clip* fill() const;
    Clip* arrow() const;
    // The target area `hit1` of the arrow's current frame, or null when it has none.
    DisplayObject* arrowTarget() const;

    // The elements the lookups above and the rubbing find, kept while the display tree is
    // unchanged: the pointer-move handler asks for them on every move.
    struct Kept {
        KeptLookup<Clip> scene, tubGroup, tubPuppy, dryPuppy, dryHead, bar, fill, arrow;
        KeptLookup<DisplayObject> arrowTarget;
        // What the rubbing tools work on: the tub's and the head's overlays, the dry puppy's
        // water and overlay, the dryer's hair and the spray's working child.
        KeptLookup<Clip> tubOverlay, headOverlay, water, dryOverlay, hair, sprayPart;
    };

    PuppyGame& game_;
    ScreenRules rules_;
    mutable Kept kept_;
    // The bar's running fade-out, stopped when the bar comes in again before it ended.
    HandlePtr barFade_;
};

}  // namespace pc
