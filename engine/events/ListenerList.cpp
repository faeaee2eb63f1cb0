#include "engine/events/ListenerList.h"

#include <algorithm>

#include "engine/core/CancelFlagHandle.h"

namespace pc {

HandlePtr ListenerList::add(std::string type, Listener fn) {
    purge();
    auto e = std::make_shared<Entry>(Entry{std::move(type), std::move(fn), false});
    entries_.push_back(e);
    return std::make_shared<CancelFlagHandle<Entry>>(e);
}

std::vector<std::shared_ptr<ListenerList::Entry>> ListenerList::snapshot(const std::string& type) {
    purge();
    std::vector<std::shared_ptr<Entry>> out;
    for (auto& e : entries_)
        if (e->type == type) out.push_back(e);
    return out;
}

size_t ListenerList::snapshotInto(const std::string& type, size_t tag,
                                  std::vector<std::pair<size_t, std::shared_ptr<Entry>>>& out) {
    purge();
    size_t n = 0;
    for (auto& e : entries_)
        if (e->type == type) out.emplace_back(tag, e), ++n;
    return n;
}

bool ListenerList::has(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto& e) { return !e->cancelled && e->type == type; });
}

size_t ListenerList::count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->cancelled; }));
}

void ListenerList::purge() {
    std::erase_if(entries_, [](auto& e) { return e->cancelled; });
}

}  // namespace pc
