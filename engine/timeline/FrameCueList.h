#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace pc {

class Clip;
using FrameCue = std::function<void(Clip&)>;

// Actions bound to frames, in the order they were added.
class FrameCueList {
  public:
    struct Entry {
        FrameCue fn;
        bool cancelled = false;
    };
    // Binds `fn` to `frame`; cancelling the handle removes it.
    HandlePtr add(int frame, FrameCue fn);
    // The live cues of `frame`; the caller runs them from this copy.
    std::vector<std::shared_ptr<Entry>> snapshot(int frame) const;
    // Whether cues were ever bound to `frame` (false: it has none; true: snapshot it).
    bool has(int frame) const {
        const auto word = static_cast<size_t>(frame) / 64;
        return frame >= 0 && word < bound_.size() && (bound_[word] >> (frame % 64) & 1) != 0;
    }
    // Runs the live cues of `frame` on `clip` from a copy taken first, in the order they were
    // added; after each, stops when `stop()` is true. False when stopped.
    template <class Stop>
    bool run(int frame, Clip& clip, Stop stop) const {
        if (!has(frame)) return true;
        auto it = byFrame_.find(frame);
        if (it == byFrame_.end()) return true;
        if (it->second.size() == 1) {  // most frames with cues have one: no list to copy
            std::shared_ptr<Entry> cue = it->second.front();
            if (cue->cancelled) return true;
            cue->fn(clip);
            return !stop();
        }
        for (auto& cue : snapshot(frame)) {
            if (cue->cancelled) continue;
            cue->fn(clip);
            if (stop()) return false;
        }
        return true;
    }
    bool empty() const { return byFrame_.empty(); }

  private:
    std::map<int, std::vector<std::shared_ptr<Entry>>> byFrame_;
    std::vector<std::uint64_t> bound_;  // a bit per frame: a list exists in byFrame_
};

}  // namespace pc
