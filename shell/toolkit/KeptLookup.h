#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/DisplayObject.h"

namespace pc {

// An element found by a name lookup (or a chain of them), kept for the handlers that run on
// every pointer move: while no named element (or container with named elements below) of any
// display tree has come, gone, moved among its siblings or been renamed since the element was
// found (DisplayObject::namesVersion()) and the element lives, the lookup would find it again, so
// get() returns it without looking. Otherwise get() runs `find` again. Every get() of one
// KeptLookup must look for the same element (the same names from the same place; whether a
// miss is counted may differ).
//
// Only a found element is kept: a miss runs `find` on every get(), so a counted lookup
// (GameRoot::find/findIn) counts each miss as it did when it was made every time.
template <class T>
class KeptLookup {
  public:
    template <class Find>
    T* get(Find&& find) {
        const std::uint64_t version = DisplayObject::namesVersion();
        if (found_ && version_ == version && !alive_.expired()) return found_;
        T* found = find();
        version_ = version;
        // Often the same element again: the reference that tells it lives is kept then (at
        // the same address, a live reference means the same element).
        if (!found)
            alive_.reset();
        else if (found != found_ || alive_.expired())
            alive_ = found->weak_from_this();
        found_ = found;
        return found_;
    }

  private:
    T* found_ = nullptr;
    std::uint64_t version_ = 0;
    std::weak_ptr<DisplayObject> alive_;
};

}  // namespace pc
