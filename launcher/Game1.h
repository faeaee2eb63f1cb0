#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Container.h"
#include "engine/module/GameModule.h"

namespace pc {

class Engine;

// The single game host: loads a module by id into a fresh holder, shows it when loaded,
// and unloads it with everything it runs.
class Game1 {
  public:
    static constexpr double kGameWidth = 800;
    static constexpr double kGameHeight = 480;

    Game1(Engine& engine, Ports& ports, const ModuleRegistry& registry);
    ~Game1();
    Game1(const Game1&) = delete;
    Game1& operator=(const Game1&) = delete;

    // The host's display container ("game1"), scaled and placed by the launcher.
    const std::shared_ptr<Container>& view() const { return view_; }

    std::string path1;  // id of the module to load next

    // Starts loading the module named by path1.
    void dd();
    // Cancels a pending load, unloads the module and empties the host.
    void unload();

    // The loaded module, or null (still loading, failed, or none).
    GameModule* module() const { return module_.get(); }
    bool loading() const { return loading_ != nullptr; }
    // What the last unloaded module still had running after it was unloaded (must be 0).
    std::size_t remainingAfterUnload() const { return remainingAfterUnload_; }
    // Announced after a module has been loaded and placed ("gameLoaded").
    std::function<void()> onGameLoaded;
    // Told the module id and the reason when a load fails (the app writes it to standard
    // error and, headless, to the log).
    std::function<void(const std::string& id, const std::string& error)> onLoadError;
    // Makes the picture the host shows in the playfield instead of a game that cannot be
    // loaded (instance name kFailureName); none when unset or null.
    std::function<std::shared_ptr<DisplayObject>()> failurePicture;
    static constexpr const char* kFailureName = "loadFailed";

  private:
    void completeHandler(const LoadedModule& loaded);
    void IOErrorHandler(const std::string& error);

    Engine& engine_;
    Ports& ports_;
    const ModuleRegistry& registry_;
    std::shared_ptr<Container> view_;
    std::shared_ptr<Container> moduleHolder_;  // holder of the latest loaded module
    HandlePtr loading_;                        // the pending load (externalLoader)
    std::unique_ptr<GameModule> module_;
    std::size_t remainingAfterUnload_ = 0;
};

}  // namespace pc
