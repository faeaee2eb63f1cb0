#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/module/ModuleContext.h"
#include "engine/ports/LoaderPort.h"
#include "engine/ports/Ports.h"

namespace pc {

class Clip;
class Random;
class Scheduler;
class Stage;
class TweenManager;

// What a game module is given when it is created: the engine's parts, the ports, and its
// own loaded package.
struct ModuleEnv {
    Stage& stage;
    Scheduler& scheduler;
    TweenManager& tweens;
    Random& random;
    Ports& ports;
    LoadedModule module;
};

// A loaded game: its root clip (the GameRoot, whose frames are its screens), the context
// that owns everything it started, and its numeric state for tests and tools.
class GameModule {
  public:
    virtual ~GameModule() = default;
    virtual const std::string& id() const = 0;
    // The GameRoot; the host puts it on screen.
    virtual std::shared_ptr<Clip> root() = 0;
    virtual ModuleContext& context() = 0;
    // Called once the root is on the stage: the game begins on its preloader frame.
    virtual void start() = 0;
    // Unloads: cancels everything the module started; its clips go with the root.
    virtual void unload() { context().unloadAll(); }
    // The GameRoot's current label.
    virtual std::string screen() const = 0;
    // Numeric fields by name (counters, flags, level progress).
    virtual std::vector<std::pair<std::string, double>> fields() const = 0;
    virtual bool setField(const std::string& name, double value) = 0;
    // Sends the game to a screen by label, running its set-up; false for an unknown label.
    virtual bool goToScreen(const std::string& label) = 0;
    // Element lookups inside game code that found nothing (0 for a sound game).
    virtual int lookupFailures() const { return 0; }
};

// Game code by the name a package's library gives (`game lion`).
class ModuleRegistry {
  public:
    using Factory = std::function<std::unique_ptr<GameModule>(ModuleEnv)>;
    void add(const std::string& game, Factory factory) { factories_[game] = std::move(factory); }
    // Null when no game code has that name.
    std::unique_ptr<GameModule> create(const std::string& game, ModuleEnv env) const {
        auto it = factories_.find(game);
        if (it == factories_.end()) return nullptr;
        return it->second(std::move(env));
    }
    bool has(const std::string& game) const { return factories_.count(game) != 0; }

  private:
    std::map<std::string, Factory> factories_;
};

}  // namespace pc
