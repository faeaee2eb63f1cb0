#pragma once
#include <string>

namespace pc {

class Engine;
class GameModule;
class HeadlessSaveDialog;
class HeadlessPrintPort;

// What the runner drives: the app under test, wired by the headless program.
class RunnerHost {
  public:
    virtual ~RunnerHost() = default;
    virtual Engine& engine() = 0;
    // The loaded game, or null.
    virtual GameModule* game() = 0;
    // Sound events since the last call, as a JSON array.
    virtual std::string drainSounds() = 0;
    // Ad calls, links, saves and prints since the last call, as a JSON array.
    virtual std::string drainLog() = 0;
    virtual HeadlessSaveDialog& saveDialog() = 0;
    virtual HeadlessPrintPort& printPort() = 0;
    // Writes a PNG of the screen; false with a message when it cannot.
    virtual bool shot(const std::string& file, std::string& error) = 0;
    // Whether the app asked to quit.
    virtual bool quitRequested() = 0;
    // The screen changes size, as when a window is resized.
    virtual void resize(int width, int height) = 0;
    // The launcher's own state as a JSON object (tapped id, what is shown, the last unload).
    virtual std::string launcherState() = 0;
};

}  // namespace pc
