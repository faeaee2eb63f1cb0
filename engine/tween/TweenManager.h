#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/display/DisplayObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TransitionParams.h"
#include "engine/tween/TweenProp.h"

namespace pc {

class Scheduler;

// Runs slides and transitions on display elements, advanced on the scheduler's frame ticks:
// the value at a tick is from + (to - from) * ease(elapsed / duration), and the exact end
// value is set at the first tick at or after the end. Elements are held weakly; an
// animation whose element is destroyed ends silently.
//
// Replacement: a new slide or transition on an element stops every animation still running
// on any of the same properties, where it stands, without its end effects or completion
// callback. A transition inherits the designed values (those from before any transition
// touched the element) that the stopped one had captured, and also takes over the stopped
// one's other properties, bringing them back to their designed values over its own run.
class TweenManager {
  public:
    // playfieldW x playfieldH is the area fly transitions start from or leave; element
    // positions are taken in that area's coordinates.
    explicit TweenManager(Scheduler& scheduler, double playfieldW = 800, double playfieldH = 480);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Slides the given properties as `params` says. Cancelling the handle stops the slide
    // where it is, without the callback.
    HandlePtr slide(const std::shared_ptr<DisplayObject>& target, std::vector<PropChange> changes,
                    const SlideParams& params, std::function<void()> onComplete = {});

    // Zoom, photo, fade or fly, IN or OUT. An IN shows the element at its start and ends at
    // its designed values; an OUT ends by hiding it and restoring its designed values.
    HandlePtr transition(const std::shared_ptr<DisplayObject>& target,
                         const TransitionParams& params, std::function<void()> onComplete = {});

    // The same for an element reached by reference (it must be owned through a shared_ptr,
    // as display elements are; otherwise nothing happens and the handle is not alive).
    HandlePtr slide(DisplayObject& target, std::vector<PropChange> changes,
                    const SlideParams& params, std::function<void()> onComplete = {}) {
        return slide(target.weak_from_this().lock(), std::move(changes), params,
                     std::move(onComplete));
    }
    HandlePtr transition(DisplayObject& target, const TransitionParams& params,
                         std::function<void()> onComplete = {}) {
        return transition(target.weak_from_this().lock(), params, std::move(onComplete));
    }

    // Whether any slide or transition is running on the element.
    bool animating(const DisplayObject& target) const;
    // Number of running animations.
    std::size_t running() const;
    // Stops everything where it stands, without end effects or callbacks.
    void stopAll();

    struct State;

  private:
    Scheduler& scheduler_;
    std::shared_ptr<State> state_;
    HandlePtr tick_;
};

}  // namespace pc
