#pragma once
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
    bool empty() const { return byFrame_.empty(); }

  private:
    std::map<int, std::vector<std::shared_ptr<Entry>>> byFrame_;
};

}  // namespace pc
