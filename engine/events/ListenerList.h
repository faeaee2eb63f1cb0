#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/events/Event.h"

namespace pc {

using Listener = std::function<void(Event&)>;

// The listeners of one element, in the order they were added. A dispatch calls those that were
// there when it began: listeners added while it runs are first called by the next dispatch; a
// listener cancelled while it runs is not called again, not even later in the same dispatch.
class ListenerList {
  public:
    // One listener; it is its own handle. Cancelled entries stay linked (and their function
    // alive) while a dispatch walks the list, and are dropped by the next add or dispatch.
    struct Entry final : Handle {
        Listener fn;
        std::shared_ptr<Entry> next;
        std::string type;              // only for custom types (the built-in ones go by id)
        ListenerList* list = nullptr;  // null once unlinked or the list is gone
        events::TypeId id = events::TypeId::custom;
        bool cancelled = false;

        void cancel() override {
            if (cancelled) return;
            cancelled = true;
            if (list) ++list->cancelled_;
        }
        bool alive() const override { return !cancelled; }
        bool matches(events::TypeId i, std::string_view t) const {
            return id == i && !cancelled && (i != events::TypeId::custom || type == t);
        }
    };

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    // The handles of the remaining listeners are no longer alive.
    ~ListenerList();

    // Adds a listener; cancelling the handle removes it.
    HandlePtr add(std::string type, Listener fn);
    // Whether a live listener of the type is registered (`type` is read for custom ids only).
    bool has(events::TypeId id, std::string_view type) const {
        return (types_ & bit(id)) != 0 && find(id, type);
    }
    bool has(std::string_view type) const { return has(events::typeIdOf(type), type); }
    // Number of live listeners (of all types).
    size_t count() const;
    bool empty() const { return count() == 0; }

    // A dispatch over this list: begin() gives the last listener to call (null when none of
    // the type is live, and then the dispatch needs no end()); until end(), nothing is
    // unlinked, so the entries up to that one stay where they are.
    // Cancelled listeners are dropped here first, whatever the type, as every dispatch that
    // reaches a listener passes each list on its path.
    const Entry* begin(events::TypeId id, std::string_view type) {
        if (cancelled_ > 0) purge();
        return (types_ & bit(id)) != 0 ? beginWalk(id, type) : nullptr;
    }
    // Calls the live listeners of the type, from the first up to `last`.
    void callUpTo(const Entry* last, events::TypeId id, std::string_view type, Event& e);
    void end() { --walking_; }

  private:
    static std::uint8_t bit(events::TypeId id) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(id));
    }
    bool find(events::TypeId id, std::string_view type) const;
    const Entry* beginWalk(events::TypeId id, std::string_view type);
    // Unlinks cancelled entries (never while a dispatch walks the list) and recounts the types.
    void purge();

    std::shared_ptr<Entry> head_;
    Entry* tail_ = nullptr;
    std::uint32_t cancelled_ = 0;  // cancelled entries still linked
    std::uint16_t walking_ = 0;    // dispatches under way over this list
    std::uint8_t types_ = 0;       // a bit per type id linked (cancelled ones included)
};

}  // namespace pc
