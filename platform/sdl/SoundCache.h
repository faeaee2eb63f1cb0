#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace pc {

// Decoded sounds by (package, sound), kept within a byte budget: when one is added, the least
// recently played others go first, never one that is still playing. A sound larger than the
// budget is kept while it is the newest.
template <class Value>
class SoundCache {
  public:
    using Key = std::pair<std::string, std::string>;
    using Busy = std::function<bool(const Value&)>;

    SoundCache(size_t budgetBytes, Busy busy) : budget_(budgetBytes), busy_(std::move(busy)) {}

    // The value kept under `key`, now the most recently used, or null when there is none.
    const Value* find(const Key& key) {
        auto it = items_.find(key);
        if (it == items_.end()) return nullptr;
        it->second.used = ++clock_;
        return &it->second.value;
    }
    // Keeps `value`, `bytes` long, in place of any value under `key`, then trims the others;
    // returns how many others it dropped.
    size_t put(const Key& key, Value value, size_t bytes) {
        size_t dropped = 0;
        drop(items_.find(key));
        items_[key] = Item{std::move(value), bytes, ++clock_};
        bytes_ += bytes;
        while (bytes_ > budget_) {
            auto oldest = items_.end();
            for (auto it = items_.begin(); it != items_.end(); ++it)
                if (it->first != key &&
                    (oldest == items_.end() || it->second.used < oldest->second.used) &&
                    !busy_(it->second.value))
                    oldest = it;
            if (oldest == items_.end()) break;
            drop(oldest);
            ++dropped;
        }
        return dropped;
    }
    // Drops every value of one package, playing or not (the caller stops those first).
    void dropPackage(const std::string& package) {
        for (auto it = items_.begin(); it != items_.end();) {
            auto next = std::next(it);
            if (it->first.first == package) drop(it);
            it = next;
        }
    }
    void clear() {
        items_.clear();
        bytes_ = 0;
    }
    template <class Fn>
    void forEach(const Fn& fn) const {
        for (auto& [key, item] : items_) fn(key, item.value);
    }
    size_t bytes() const { return bytes_; }
    size_t size() const { return items_.size(); }

  private:
    struct Item {
        Value value;
        size_t bytes = 0;
        std::uint64_t used = 0;
    };
    void drop(typename std::map<Key, Item>::iterator it) {
        if (it == items_.end()) return;
        bytes_ -= it->second.bytes;
        items_.erase(it);
    }

    std::map<Key, Item> items_;
    size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
    size_t budget_;
    Busy busy_;
};

}  // namespace pc
