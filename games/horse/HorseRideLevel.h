#pragma once

namespace pc {

class HorseGame;

// The horse's riding run ("level3"): the real-time run in which the dressed horse jumps over
// obstacles and collects items for points; its result panel's button leads to the result
// screen and records `selectNo3`.
class HorseRideLevel {
  public:
    static constexpr const char* kScreen = "level3";

    explicit HorseRideLevel(HorseGame& game) : game_(game) {}

    // The screen's set-up; runs at every entry of "level3".
    void setup();
    // The result panel's button: to the result screen.
    void finishFunc3();

  private:
    HorseGame& game_;
};

}  // namespace pc
