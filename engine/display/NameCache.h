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
class NameCache {
  public:
    struct Entry {
        std::string name;
        std::uint64_t version = 0;  // DisplayObject::treeVersion() when found
        DisplayObject* found = nullptr;
        std::uint32_t hash = 0;
        bool used = false;
        bool answered = false;  // found and version hold an answer
    };

    // The entry for `name`, unanswered when it is not held yet.
    Entry& slot(const std::string& name) {
        if (entries_.empty()) entries_.resize(kFirstSize);
        const std::uint32_t h = hashOf(name);
        for (;;) {
            const size_t mask = entries_.size() - 1;
            for (size_t i = h & mask;; i = (i + 1) & mask) {
                Entry& e = entries_[i];
                if (!e.used) {
                    if ((held_ + 1) * 2 > entries_.size()) break;  // grow first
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

  private:
    static constexpr size_t kFirstSize = 8;
    // Past this many names the answers are dropped and counted again (a bound for scripts
    // that look up ever new names).
    static constexpr size_t kMostSize = 256;

    static std::uint32_t hashOf(const std::string& s) {
        std::uint32_t h = 2166136261u;
        for (unsigned char c : s) h = (h ^ c) * 16777619u;
        return h;
    }
    void grow() {
        std::vector<Entry> old;
        old.swap(entries_);
        held_ = 0;
        const size_t size = old.size() * 2;
        entries_.resize(size > kMostSize ? kFirstSize : size);
        if (size > kMostSize) return;
        const size_t mask = entries_.size() - 1;
        for (Entry& e : old) {
            if (!e.used) continue;
            size_t i = e.hash & mask;
            while (entries_[i].used) i = (i + 1) & mask;
            entries_[i] = std::move(e);
            ++held_;
        }
    }

    std::vector<Entry> entries_;
    size_t held_ = 0;
};

}  // namespace pc
