#pragma once
#include <memory>

#include "engine/core/Handle.h"

namespace pc {

// The handle of one entry of a callback list: cancelling marks the entry (a `bool cancelled`
// member), so a call already running from a snapshot skips it and the list drops it later.
// Holds the entry weakly; once the list is gone the handle is simply no longer alive.
template <class Entry>
class CancelFlagHandle : public Handle {
  public:
    explicit CancelFlagHandle(std::weak_ptr<Entry> e) : entry_(std::move(e)) {}
    void cancel() override {
        if (auto e = entry_.lock()) e->cancelled = true;
    }
    bool alive() const override {
        auto e = entry_.lock();
        return e && !e->cancelled;
    }

  private:
    std::weak_ptr<Entry> entry_;
};

}  // namespace pc
