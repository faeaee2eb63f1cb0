#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/module/GameModule.h"
#include "engine/timeline/ClipFactory.h"
#include "launcher/AdManager.h"
#include "launcher/Game1.h"

namespace pc {

class Engine;
class Clip;

// The launcher: background, ad strip, the game icons and the exit button; it owns the
// device keys and hosts one game at a time (Game1) under a back button.
class Main {
  public:
    static constexpr double kBackgroundWidth = 1601;
    static constexpr double kBackgroundHeight = 1201;
    static constexpr double kIconWidth = 512;
    static constexpr double kIconHeight = 512;
    static constexpr double kStartDelayMs = 800;      // game start after an interstitial
    static constexpr double kReloadPeriodMs = 60000;  // interstitial reloads after a start
    static constexpr int kReloadTicks = 2;

    // Performs the whole start-up: background, icons, exit button, host, ads, strips.
    Main(Engine& engine, Ports& ports, std::shared_ptr<const Library> launcherLibrary,
         const ModuleRegistry& registry, AdManager& ads,
         std::vector<std::string> ids = {"111", "112", "113"});
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // Lays everything out again for a new screen size.
    void resize(double W, double H);

    Game1& game1() { return *game1_; }
    const std::shared_ptr<Container>& view() const { return view_; }
    // The id of the tapped icon (`path`).
    const std::string& path() const { return path_; }
    bool gameShown() const { return shown_; }

    // Handlers, public so the runner and tests can name them.
    void clicked(const std::string& pictureAddress);
    void startChosenGame();
    void add1();
    void close();
    void deviceKeypress(const std::string& key);
    void timerHandler();
    // false: the exit button goes and neither it nor the device keys quit (a kiosk, a very
    // young child); the window's own close still does.
    void setQuitAllowed(bool allowed);

  private:
    void loadericon();
    void init();
    std::shared_ptr<Clip> art(const std::string& symbol, const std::string& name);
    void placeStrips();
    void placeHost();
    // The menu (background and icons) under the host: hidden while a game covers it, so its
    // pictures are not drawn, and its textures can leave the GPU.
    void showMenu(bool shown);
    void layout();

    Engine& engine_;
    Ports& ports_;
    ClipFactory factory_;
    AdManager& ads_;
    std::vector<std::string> iconIds_;
    double width_, height_;
    std::shared_ptr<Container> view_;  // everything of the launcher, bottom to top
    std::shared_ptr<Container> background_;
    std::vector<std::shared_ptr<Container>> icons_;
    std::shared_ptr<Clip> exitButton_, topStrip_, adStrip_, backButton_;
    std::unique_ptr<Game1> game1_;
    std::string path_;
    bool busy_ = false;   // a game is waiting, loading or shown: further icon taps do nothing
    bool shown_ = false;  // the host and the back button are on screen
    bool quitAllowed_ = true;
    HandlePtr timer1_;
    std::vector<HandlePtr> reloadTimers_;
    std::vector<HandlePtr> loads_;
    HandlePtr keyListener_;
};

}  // namespace pc
