/*
 * Keeps the cues of each frame in a map and marks the frame in a bit array, so that has() answers
 * without a map search.
 */
#include "engine/timeline/FrameCueList.h"

#include <algorithm>

#include "engine/core/CancelFlagHandle.h"

namespace pc {

HandlePtr FrameCueList::add(int frame, FrameCue fn) {
    auto& list = byFrame_[frame];
    if (frame >= 0) {
        const auto word = static_cast<size_t>(frame) / 64;
        if (word >= bound_.size()) bound_.resize(word + 1);
        // Frame 70 is bit 6 of word 1. The bit stays set even after the frame's cues are
        // cancelled.
        bound_[word] |= std::uint64_t{1} << (frame % 64);
    }
    std::erase_if(list, [](auto& e) { return e->cancelled; });
    auto e = std::make_shared<Entry>(Entry{std::move(fn), false});
    list.push_back(e);
    return std::make_shared<CancelFlagHandle<Entry>>(e);
}

std::vector<std::shared_ptr<FrameCueList::Entry>> FrameCueList::snapshot(int frame) const {
    auto it = byFrame_.find(frame);
    if (it == byFrame_.end()) return {};
    std::vector<std::shared_ptr<Entry>> out;
    out.reserve(it->second.size());
    for (auto& e : it->second)
        if (!e->cancelled) out.push_back(e);
    return out;
}

}  // namespace pc
