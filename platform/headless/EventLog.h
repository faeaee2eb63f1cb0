#pragma once
#include <string>
#include <vector>

namespace pc {

// JSON values recorded by the headless ports, collected until the runner drains them.
class EventLog {
  public:
    void add(std::string json) { entries_.push_back(std::move(json)); }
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
