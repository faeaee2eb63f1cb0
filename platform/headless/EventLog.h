#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace pc {

// JSON values recorded by the headless ports, collected until the runner drains them. A log
// nobody drains (a long random-input run) keeps only the newest kLimit entries: once twice
// that many are held, the older half is forgotten.
class EventLog {
  public:
    static constexpr size_t kLimit = 4096;

    void add(std::string json) {
        if (entries_.size() >= 2 * kLimit) {
            entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(kLimit));
        }
        entries_.push_back(std::move(json));
    }
    // Returns what was recorded since the last drain, as a JSON array, and forgets it.
    std::string drain() {
        std::string out = "[";
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (i) out += ',';
            out += entries_[i];
        }
        out += ']';
        entries_.clear();
        return out;
    }
    const std::vector<std::string>& entries() const { return entries_; }

  private:
    std::vector<std::string> entries_;
};

}  // namespace pc
