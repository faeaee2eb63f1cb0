#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/display/DisplayObject.h"
#include "engine/module/ResourceKind.h"
#include "engine/ports/SoundPort.h"
#include "engine/tween/TransitionParams.h"
#include "engine/tween/TweenProp.h"

namespace pc {

class Scheduler;
class TweenManager;

// Everything one module starts: timers, delays, tick and stage listeners, tweens, sounds.
// unloadAll() (and the destructor) cancels all of it; remaining() counts what is still alive,
// so handles that ended by themselves (a fired delay, a finished tween) no longer count.
class ModuleContext {
  public:
    // tweens may be null for a module that never animates.
    explicit ModuleContext(Scheduler& scheduler, TweenManager* tweens = nullptr);
    ~ModuleContext();
    ModuleContext(const ModuleContext&) = delete;
    ModuleContext& operator=(const ModuleContext&) = delete;

    // Takes ownership of a started resource; returns it for chaining. Null is ignored.
    HandlePtr own(ResourceKind kind, HandlePtr handle);
    // Owns a sound channel: cancelling stops it; alive while it plays.
    HandlePtr own(std::shared_ptr<SoundChannel> channel);

    // Scheduler conveniences whose results the module owns.
    HandlePtr delay(double ms, std::function<void()> fn);
    HandlePtr every(double periodMs, int count, std::function<void(int)> fn);
    HandlePtr onTick(std::function<void()> fn);

    // Tween conveniences (need a tween manager) whose results the module owns.
    HandlePtr slide(DisplayObject& target, std::vector<PropChange> changes,
                    const SlideParams& params, std::function<void()> onComplete = {});
    HandlePtr transition(DisplayObject& target, const TransitionParams& params,
                         std::function<void()> onComplete = {});

    // Alive resources of one kind, and of all kinds.
    std::size_t remaining(ResourceKind kind) const;
    std::size_t remainingTotal() const;
    // Cancels everything owned, including what gets owned while cancelling.
    void unloadAll();

    Scheduler& scheduler() { return scheduler_; }

  private:
    void prune();

    Scheduler& scheduler_;
    TweenManager* tweens_;
    std::array<std::vector<HandlePtr>, kResourceKinds> owned_;
    std::size_t pruneAt_ = 64;
};

}  // namespace pc
