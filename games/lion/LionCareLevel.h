#pragma once
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "shell/toolkit/ScreenRules.h"

namespace pc {

class Clip;
class DisplayObject;
class LionGame;
class ToolCursor;

// The lion game's care level ("level1"): the cub wishes for ten things in turn and the player
// carries each onto it. Holds the screen's set-up, its two screen-wide pointer handlers, the
// numbered steps of its chain and the frame cues of its clips, one file each (LionCareLevel.cpp
// the entry and shared helpers; ...Pointer, ...Steps, ...Cues). The counters are registered as
// fields of the game.
class LionCareLevel {
  public:
    // Binds the frame cues of the care screen's clips (once, for the module's life).
    explicit LionCareLevel(LionGame& game);

    // Which panel tool the clock times (1 or 2).
    int clockCount = 0;
    // Day-dreams ended so far (0 to 5).
    int dreamCount = 0;
    // Feedings done (0 to 2).
    int foodCount = 0;
    // Oil spots done (0 to 2).
    int oilCount = 0;

    // The screen's set-up after the shell's music and mask; run at every entry of "level1".
    void setup();

    // Pointer-down on the whole screen: picks up an armed thing or handles the next button.
    void downFun1(Event& e);
    // Pointer-up on the whole screen: applies or returns what the cursor carries.
    void upFun1(Event& e);
    // Starts carrying: the cursor follows the pointer and the system pointer is hidden.
    void startDragFun1();
    // Stops carrying: empty cursor parked at x 1500, system pointer shown.
    void stopDragFun1();

    // The chain's steps; each does nothing once the game has left "level1".
    void startFun1();
    void stepone1();
    void stepone2();
    void stepone3();
    void stepone4();
    void stepone5();
    void stepone6();
    void stepone7();
    void stepone8();
    void stepone9();
    void stepone10();
    void stepone11();
    void stepone12();
    void stepone13();
    void stepone14();
    void stepone15();
    void stepone16();
    void stepone17();
    void stepone18();
    void stepone19();
    void stepone20();
    void stepone21();
    void stepone22();
    void stepone23();
    void stepone24();
    void stepone25();

    // The day-dream picture for a draw r in [1, 5): the nearest whole number, halves up.
    static int daydreamFrame(double r);

  private:
    bool onLevel() const;
    // Runs step after ms; pending steps end when the next screen set-up starts.
    void after(double ms, void (LionCareLevel::*step)());
    void bindCues();
    void pickUpToy(int toy);
    void pickUpDropper();
    void pickUpTool(int tool);
    void pickUpCub();
    void nextBut1();
    void putDown();
    void putDownDropper(ToolCursor& cursor);
    // Opens a wish: correctsound, the bubble on the wish's frame zooming in.
    void openWish(int wish);
    // The panel of tools flies in with `tool` waiting on it.
    void openPanelWish(int wish, int tool);
    void closeWishBubble();
    void setArrow(int frame);
    void setLion(int frame);
    void lionFliesIn(int startPoint);
    void waitFor(Clip* thing, int frame);
    void restThing(Clip* thing);
    // Rests a toy whose play has ended; a copy still in hand is put down first, so it cannot
    // be dropped on the cub (or the shelf) once the toy takes no more taps.
    void restToy(int n);
    void showUsed(Clip* thing);
    void play(const std::string& player);
    void stopSlot(const std::string& slot);

    Clip* clip(const std::string& name) const;
    Clip* toy(int n) const;
    Clip* tool(int n) const;
    DisplayObject* arrowTarget() const;
    std::unique_ptr<ToolCursor> cursor() const;

    LionGame& game_;
    ScreenRules rules_;
};

}  // namespace pc
