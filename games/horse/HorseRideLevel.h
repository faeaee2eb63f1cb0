#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "shell/toolkit/ScreenRules.h"

namespace pc {

class Clip;
class DisplayObject;
class HorseGame;

// The horse's riding run ("level3"): the dressed horse gallops on the spot while the
// backdrop scrolls and obstacles and items come from the right; a tap makes it jump. Hitting
// an obstacle stops everything for 2 s, an item caught in a jump scores 100. A progress clip
// counts the ticks of the run and ends it; a result panel shows the score and a rating of
// three grades, and its button leads to the result screen. One file per part: the entry and
// start (HorseRideLevel.cpp), the per-tick update with hits and catches (...Tick), the
// generator (...Generator), the end and the panels (...End), the frame cues (...Cues).
class HorseRideLevel {
  public:
    static constexpr const char* kScreen = "level3";

    // Binds the frame cues of the run's clips and of the dressed-part clips (once).
    explicit HorseRideLevel(HorseGame& game);

    // The run's state, registered as fields of the game (flags as 0/1).
    int bgSpeed = 0;
    int horseSpeed = 0;
    int scoreCount = 0;
    int objectBool = 1;
    int gameEnd = 0;
    int horseBool = 1;

    // The screen's set-up; runs at every entry of "level3" and starts the run afresh.
    void setup();

    // The intro panel's button: the panel flies out and the countdown follows.
    void finishFunc1();
    // Starts the countdown.
    void initFun1();
    // Starts the run (the countdown's last frame).
    void initFun();
    // Pointer-down anywhere while running: the horse jumps.
    void clickFun(Event& e);
    // Running and jumping speeds.
    void speedFun();
    void speedFun01();
    // Makes an obstacle and two items (while objects may be made).
    void objGen();
    // The per-tick update: moves, collides, steps the progress clip, scrolls the backdrop.
    void eventFun();
    // The run's end, in order: no more jumps; objects gone and banner; horse leaves; last
    // pose; result panel.
    void endpointFun1();
    void eventsRemoveFun();
    void endpointFun();
    void endpointFun2();
    void stepthree1();
    // Recovery after a hit, and the speed boost that follows it.
    void resetFun();
    void resetFun01();
    // The result panel's button: to the result screen.
    void finishFunc3();

    // The result panel's grade for a score: 1 from 2000, 2 from 1000, else 3.
    static int starFrame(int score);

  private:
    // One obstacle or item of the run and whether it has hurt the horse or been caught.
    struct RunObject {
        std::shared_ptr<Clip> clip;
        bool hitted = false;
    };

    bool onLevel() const;
    // Runs a step after ms; pending steps end at the next screen set-up.
    void after(double ms, void (HorseRideLevel::*step)());
    void bindCues();
    void bindDressedParts();
    void setSpeeds(int bg, int horse);
    void startGenerator(double periodMs);
    void stopGenerator();
    void hitBy(RunObject& obstacle);
    void collect(RunObject& item);
    void setTrackAnim(int frame);
    // Shows `value` in the text field `name` inside `holder`'s score slot (made at first use).
    void writeNumber(DisplayObject* holder, const char* name, int value, double size);
    void play(const std::string& player);
    void stopGallop();

    Clip* clip(const std::string& name) const;
    Clip* horse() const;
    Clip* trackHorse() const;

    HorseGame& game_;
    ScreenRules rules_;
    // Obstacles and items made during the run; index 0 holds a placeholder that is never
    // moved or tested.
    std::vector<RunObject> objArr_;
    std::vector<RunObject> ptArr_;
    bool attacked_ = false;
    HandlePtr generator_;
    HandlePtr tick_;
    HandlePtr introClick_;
    HandlePtr resultClick_;
};

}  // namespace pc
