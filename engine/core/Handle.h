#pragma once
#include <memory>

namespace pc {

// Something started that can be cancelled: a listener, timer, delay, tween or sound.
// Module contexts keep handles so that unloading a module cancels everything it started.
class Handle {
  public:
    virtual ~Handle() = default;
    virtual void cancel() = 0;
    virtual bool alive() const = 0;
};
using HandlePtr = std::shared_ptr<Handle>;

}  // namespace pc
