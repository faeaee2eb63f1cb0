#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

class DisplayObject;

// A container's remembered answers to name lookups: name → element found (or null) and the
// tree version it was found at. An open-addressed table keyed by a hash of the name, so that a
// lookup costs a hash and one or two comparisons however many names a game asks one
// container for (numbered parts: "Np1" .. "Np12", "ldM1" .. "ldM5").
//
// Names fall into eight groups by their hash. A change below the container (an element coming,
// going, moving among its siblings or renamed) stamps the groups of the names it involves, so
// that a frame step making a new named clip leaves the answers for other names standing.
class NameCache {
  public:
    NameCache() = default;
    NameCache(const NameCache&) = delete;  // the table may point into the object itself
    NameCache& operator=(const NameCache&) = delete;

    static constexpr int kGroups = 8;
    using Groups = std::uint8_t;  // a bit per group

    static std::uint32_t hashOf(const std::string& s) {
        std::uint32_t h = 2166136261u;
        for (unsigned char c : s) h = (h ^ c) * 16777619u;
        return h;
    }
    static int groupIndex(std::uint32_t hash) { return static_cast<int>(hash >> 29); }
    static Groups groupOf(std::uint32_t hash) {
        return static_cast<Groups>(1u << groupIndex(hash));
    }
    // The group of a name; an unnamed element is in none.
    static Groups groupOf(const std::string& name) {
        return name.empty() ? 0 : groupOf(hashOf(name));
    }

    // A change involving names of `groups` happened at tree version `version`.
    void stamp(Groups groups, std::uint64_t version) {
        for (int g = 0; g < kGroups; ++g)
            if (groups & (1u << g)) changedAt_[g] = version;
    }
    struct Entry {
        std::string name;
        std::uint64_t version = 0;  // DisplayObject::treeVersion() when found
        DisplayObject* found = nullptr;
        std::uint32_t hash = 0;
        bool used = false;
        bool answered = false;  // found and version hold an answer
    };

    // The entry for `name`, unanswered when it is not held yet or out of date.
    Entry& slot(const std::string& name) {
        const std::uint32_t h = hashOf(name);
        Entry& e = find(name, h);
        if (e.answered && e.version < changedAt_[groupIndex(h)]) e.answered = false;
        return e;
    }

  private:
    Entry& find(const std::string& name, std::uint32_t h) {
        for (;;) {
            const size_t mask = size_ - 1;
            for (size_t i = h & mask;; i = (i + 1) & mask) {
                Entry& e = table_[i];
                if (!e.used) {
                    if ((held_ + 1) * 2 > size_) break;  // grow first
                    ++held_;
                    e.used = true;
                    e.hash = h;
                    e.name = name;
                    e.answered = false;
                    return e;
                }
                if (e.hash == h && e.name == name) return e;
            }
            grow();
        }
    }

    static constexpr size_t kFirstSize = 8;
    // Past this many names the answers are dropped and counted again (a bound for scripts
    // that look up ever new names).
    static constexpr size_t kMostSize = 256;

    void grow() {
        const size_t size = size_ * 2;
        held_ = 0;
        if (size > kMostSize) {
            for (Entry& e : near_) e = Entry{};
            table_ = near_;
            size_ = kFirstSize;
            far_ = {};
            return;
        }
        std::vector<Entry> bigger(size);
        const size_t mask = size - 1;
        for (size_t k = 0; k < size_; ++k) {
            Entry& e = table_[k];
            if (!e.used) continue;
            size_t i = e.hash & mask;
            while (bigger[i].used) i = (i + 1) & mask;
            bigger[i] = std::move(e);
            ++held_;
        }
        far_ = std::move(bigger);
        table_ = far_.data();
        size_ = size;
    }

    // The first names live in the object itself (most containers are asked for a few);
    // more move to a table of their own.
    Entry near_[kFirstSize];
    std::vector<Entry> far_;
    Entry* table_ = near_;
    size_t size_ = kFirstSize;
    size_t held_ = 0;
    std::uint64_t changedAt_[kGroups] = {};  // tree version of each group's last change
};

}  // namespace pc
