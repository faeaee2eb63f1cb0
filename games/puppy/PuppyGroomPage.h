#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/events/Event.h"
#include "games/puppy/PuppyGroomFrames.h"
#include "shell/toolkit/KeptLookup.h"
#include "shell/toolkit/ScreenRules.h"

namespace pc {

class Clip;
class DisplayObject;
class PuppyGame;
class ToolCursor;
struct Rect;

// The puppy's grooming ("page2"): paste, foam, spray, haircut and coat, then the nail care,
// ending with the closing panel whose next button opens level 3. Three pointer rules drive
// the whole screen: pointer-down `downfun2`, pointer-up `upfun2`, pointer-move `moveFun3`.
// Split like the bath: PuppyGroomPage.cpp (entry and shared helpers), ...Pointer (the three
// rules and the rubbing), ...Steps (paste to coat), ...StepsNails (the paw close-up and the
// finish), ...Cues (the frame cues of the grooming's clips).
class PuppyGroomPage {
  public:
    static constexpr const char* kScreen = "page2";

    // Binds the frame cues of the grooming's clips (once, for the module's life).
    explicit PuppyGroomPage(PuppyGame& game);

    // Tufts cut (4 needed), nails clipped, nails with the first and the second decoration
    // (12 each); reset by every set-up.
    int countF = 0;
    int countF1 = 0;
    int countF2 = 0;
    int countF3 = 0;

    // The screen's set-up; runs at every entry of "page2".
    void setup();

    void downfun2(Event& e);
    void upfun2(Event& e);
    void moveFun3(Event& e);

    // The chain's steps; each does nothing once the game has left "page2".
    void funBB1();
    void funBB2();
    void funBB3();
    void funBB4();
    void funBB5();
    void funBB6();
    void funBB7();
    void funBB8();
    void funBB9();
    void funBB10();
    void funBB11();
    void funBB12();
    void funBB13();
    void funBB14();
    void funBB15();
    void funBB16();
    void funBB17();
    void funBB18();
    void funBB19();
    void funBB20();
    void funBB21();
    void funBB22();
    void funBB23();
    void funBB24();
    void funBB25();
    void funBB26();
    void funBB27();
    void funBB28();
    void funBB29();
    void funBB30();

  private:
    bool onScreen() const;
    // Runs step after ms if the game still shows "page2"; pending steps also end at the next
    // screen set-up.
    void after(double ms, void (PuppyGroomPage::*step)());
    void bindCues();
    void resetForEntry();

    // Pointer-down actions.
    void leaveToMap();
    void nextBut();
    bool tapTool(const std::string& name);
    void tapIcon(const std::string& name);
    void tapPaste();
    void tapToolWithPaste();
    // Pointer-up: what the cursor carries, dropped or used where it is.
    void dropPaste(ToolCursor& c);
    void spray(ToolCursor& c);
    void cut(ToolCursor& c);
    void clipNail(ToolCursor& c);
    void decorate(ToolCursor& c, const char* prefix, void (PuppyGroomPage::*step)());
    // Pointer-move: one rub of the tool in hand, its hit child's stage box worked out once.
    void rub(ToolCursor& c, const Rect& hitBox);
    void polish(const Rect& hitBox);
    // One frame on for a stepped clip, never past its last frame.
    static void stepOn(Clip* c);

    // Shared actions of the steps.
    void makeAvailable(const std::string& tool);
    void takeTool(Clip& tool);
    void pickUp(const std::string& tool, int cursorFrame);
    void carry(int cursorFrame);
    void releaseTool();
    void panelsIn(int hintFrame, int loadFrame);
    void panelsOut();
    void interlude(void (PuppyGroomPage::*next)());
    void popupOff();
    void zoomPanel(int frame);
    void zoomPanelOut();
    void showArrow(int frame, const std::string& spot = {});
    void setFrame(Clip* clip, int frame);
    void setNails(const char* prefix, int frame);
    void play(const std::string& player);

    // Lookups. The main puppy and the close-up puppy share the name `dogMc`: the main one is
    // the nearest, the close-up's is looked up inside `panMc`.
    Clip* clip(const std::string& name) const;
    Clip* puppy() const;
    Clip* puppyPart(const std::string& name) const;
    Clip* zoom() const;
    Clip* paste() const;
    Clip* pawPuppy() const;
    // Nail k (1 .. 12) of a row: the clipped nails "nn", the polished "Np", the decorated "Nc"
    // and "Nss"; nail() takes the row's prefix.
    enum NailRow { kClipped, kPolished, kDecor1, kDecor2 };
    Clip* nail(const char* prefix, int k) const;
    Clip* nailAt(NailRow row, int k) const;
    Clip* arrow() const;
    Clip* rounds() const;
    Clip* loadPanel() const;
    Clip* loadBar(int bar) const;
    Clip* iconBar() const;
    Clip* icon(const std::string& name) const;
    DisplayObject* arrowPart(const std::string& name) const;

    // The elements the lookups above and the rubbing find, kept while the display tree is
    // unchanged: the pointer-move handler asks for them on every move.
    struct Kept {
        KeptLookup<Clip> puppy, zoom, pawPuppy, arrow, loadPanel;
        std::array<KeptLookup<Clip>, 5> loadBars;  // ldM1 .. ldM5
        // The nails of each prefix: clipped, polished, first and second decoration.
        std::array<std::array<KeptLookup<Clip>, puppygroom::kNails>, 4> nails;
        // What the rubbing tools work on, and the working child of the tool in hand.
        KeptLookup<Clip> foam, coat, toolM3Part, coatPart;
        KeptLookup<DisplayObject> foamOnTarget, toolM3Target;
    };

    PuppyGame& game_;
    ScreenRules rules_;
    mutable Kept kept_;
};

}  // namespace pc
