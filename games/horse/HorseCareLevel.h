#pragma once
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "shell/toolkit/KeptLookup.h"
#include "shell/toolkit/ScreenRules.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

class Clip;
class DisplayObject;
class HorseGame;

// The horse's care level ("level1"): the hoof work, the dream loop, the bath, drying and
// styling, the leg treatment and the end panel whose next button opens level 2. Three
// pointer rules drive the whole screen: pointer-down `downFun1`, pointer-up `upFun1`,
// pointer-move `movefun1`. The files: HorseCareLevel.cpp (entry and shared helpers),
// ...Pointer (the three handlers), ...HoofSteps (intro, hoof, dreams, leg and end),
// ...BathSteps (the four activities between the dreams), ...Cues (frame cues by symbol).
class HorseCareLevel {
  public:
    static constexpr const char* kScreen = "level1";

    // Binds the frame cues of the level's clips (once, for the module's life).
    explicit HorseCareLevel(HorseGame& game);

    // Dreams shown so far (0 to 4); the next activity depends on it alone.
    int dreamCount = 0;
    // Which shower run is under way (1 to 3), which brushing (1, 2), which clock wait (1, 2).
    int showerCount = 0;
    int brushCount = 0;
    int clockCount = 0;

    // The screen's set-up; runs at every entry of "level1".
    void setup();

    // Pointer-down: takes the tapped tool, follows a tapped hint, or leaves the level.
    void downFun1(Event& e);
    // Pointer-up: drops the tool in hand on its target.
    void upFun1(Event& e);
    // Pointer-move: rubs the tool in hand over its area.
    void movefun1(Event& e);

    // The intro chain; each step does nothing once the game has left "level1".
    void startFunc1();
    void startFunc01();
    void startFunc02();
    void startFunc03();

    // Hoof work, dreams, leg treatment and the end panel.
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
    void screwCloseFun();
    void stepone40();
    void stepone41();
    void stepone42();
    void stepone43();
    void stepone44();
    void stepone45();
    void stepone46();
    void stepone47();

    // The activities between the dreams: panel tool 1, the bath cycle, drying and styling,
    // panel tool 4.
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
    void stepone26();
    void stepone27();
    void stepone28();
    void stepone29();
    void stepone30();
    void stepone31();
    void stepone32();
    void stepone33();
    void stepone34();
    void stepone35();
    void stepone36();
    void stepone37();
    void stepone38();
    void stepone39();

    // The dream picture for a draw r in [0, 1): 4r + 1 to the nearest whole number (halves
    // up), with 1 shown as 2, so 2 to 5 come with chances 3/8, 1/4, 1/4, 1/8.
    static int dreamPicture(double r);

  private:
    bool onLevel() const;
    // Runs step after ms while the game still shows "level1"; pending steps end when the
    // next screen set-up starts.
    void after(double ms, void (HorseCareLevel::*step)());
    void bindCues();

    // What a pointer-down does with a hint, the icon or a tool element.
    void hintTapped(Clip& arrow);
    void iconTapped(Clip& icon);
    void toolTapped(Clip& tool);
    void menuBut1();
    void nextBut();
    // Where a pointer-up drops the tool in hand.
    void dropOnScrew(int tool);
    void dropHoofPiece(ToolCursor& c);
    void dropShampoo(ToolCursor& c, const char* spot1, const char* spot2);
    // What a pointer-move rubs with the tool in hand.
    void rub(ToolCursor& c, int tool);

    // Tool in hand: the cursor on the tool's frame, the system pointer hidden.
    void toolInHand(int frame);
    void handEmpty();
    // The hint arrow on `frame`; a tapping hint also arms its `hitClip`.
    void setArrow(int frame, bool tapHint = false);
    // `iconsound`, then `iconMc1` shows `frame` and flies in from the left.
    void iconIn(int frame);
    // The instruction text and the bar on their frames, flying in from the top.
    void showInstruction(int instFrame, int barFrame);
    void hideInstruction();
    // A tool element starts taking taps and shows its offered frame.
    void offer(const std::string& tool);
    // A closing step: the element idle, the hand empty, instruction and bar out; then next.
    void closeTool(const std::string& tool, void (HorseCareLevel::*next)());
    void startClock(int count);
    void closeClock(void (HorseCareLevel::*next)());
    // Starts a sound loop on its slot; a loop already there stops first, so the slot never
    // holds two.
    void startLoop(const std::string& player, const std::string& slot);
    void stopLoops();
    void play(const std::string& player);
    void stopSlot(const std::string& slot);
    void step(Clip* c);

    Clip* clip(const std::string& name) const;
    Clip* horsePart(const std::string& name) const;
    Clip* hoofPart(const std::string& name) const;
    // `arrowMc`'s `hitClip` on the frame shown, or null.
    DisplayObject* arrowTarget() const;
    // The bar's `loaderClip` on the frame shown, or null.
    Clip* loader() const;
    // The tool's moving part `ss` on the cursor frame shown, or null (not every tool has one).
    Clip* toolPart() const;
    std::optional<ToolCursor> cursor() const;

    // The elements the lookups above and the rubbing find, kept while the display tree is
    // unchanged: the pointer-move handler asks for them on every move.
    struct Kept {
        KeptLookup<Clip> horse, zoom, arrow, bar, loader, drag, toolPart;
        KeptLookup<DisplayObject> arrowTarget, dustArea;
        // What the rubbing tools step: the hoof's dust, the horse's water, foam and mane, the
        // shampoo spots and the leg's animation.
        KeptLookup<Clip> dust1, dust2, water1, water2, headBubble, bodyBubble;
        KeptLookup<Clip> hairShampoo1, hairShampoo2, mane, maneClip, leg, legAnim;
    };

    HorseGame& game_;
    ScreenRules rules_;
    mutable Kept kept_;
};

}  // namespace pc
