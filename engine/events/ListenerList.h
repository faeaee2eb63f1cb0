#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/Event.h"

namespace pc {

using Listener = std::function<void(Event&)>;

// The listeners of one element, by event type. A dispatch works on a snapshot: listeners
// added while it runs are first called by the next dispatch; a listener cancelled while it
// runs is not called again, not even later in the same dispatch.
class ListenerList {
  public:
    struct Entry {
        std::string type;
        Listener fn;
        bool cancelled = false;
    };

    // Adds a listener; cancelling the handle removes it.
    HandlePtr add(std::string type, Listener fn);
    // The live listeners of `type`, in the order they were added.
    std::vector<std::shared_ptr<Entry>> snapshot(const std::string& type);
    // The same, appended to `out` as (tag, listener) pairs; returns how many.
    size_t snapshotInto(const std::string& type, size_t tag,
                        std::vector<std::pair<size_t, std::shared_ptr<Entry>>>& out);
    // Whether a live listener of `type` is registered.
    bool has(const std::string& type) const;
    // Number of live listeners (of all types).
    size_t count() const;
    bool empty() const { return count() == 0; }

  private:
    void purge();
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace pc
