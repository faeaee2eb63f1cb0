#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace pc {

// Which textures a window keeps. Each texture is stamped with the frame and the time it was
// last drawn; when they hold more than the byte budget the least recently drawn go first, and
// any not drawn for `idleMs` go too, so memory falls after a screen change. The textures of
// the latest frame are never chosen: a frame that needs more than the budget still draws
// whole. Nor, for the budget, are those drawn within `graceMs`: an animation that leaves a
// drawing out for a few frames would otherwise have its page made again each time. So only
// the latest frame's textures and those drawn in the last `graceMs` can take the total over.
template <typename Key>
class TextureBudget {
  public:
    TextureBudget(std::size_t budgetBytes, double idleMs, double graceMs = 0)
        : budget_(budgetBytes), idleMs_(idleMs), graceMs_(graceMs) {}

    void setLimits(std::size_t budgetBytes, double idleMs, double graceMs) {
        budget_ = budgetBytes;
        idleMs_ = idleMs;
        graceMs_ = graceMs;
    }
    // A new frame is put together at `nowMs`; use() marks what it draws.
    void beginFrame(double nowMs) {
        ++frame_;
        now_ = std::max(now_, nowMs);
    }
    // A texture of `bytes` is now on the GPU, not yet drawn (replacing one under that key).
    void add(const Key& key, std::size_t bytes) {
        auto [it, added] = entries_.try_emplace(key);
        if (!added) {
            total_ -= it->second.bytes;
            released_ += it->second.bytes;
        }
        it->second = {bytes, 0, now_};
        total_ += bytes;
    }
    // The frame being put together draws this texture; false when it is not kept.
    bool use(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return false;
        it->second.frame = frame_;
        it->second.lastMs = now_;
        return true;
    }
    void remove(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return;
        total_ -= it->second.bytes;
        released_ += it->second.bytes;
        entries_.erase(it);
    }
    bool has(const Key& key) const { return entries_.count(key) != 0; }
    // Whether the frame being put together draws this texture.
    bool inLatestFrame(const Key& key) const {
        auto it = entries_.find(key);
        return it != entries_.end() && it->second.frame == frame_;
    }
    // The textures to free at `nowMs`, least recently drawn first; they are no longer kept.
    std::vector<Key> evict(double nowMs) {
        now_ = std::max(now_, nowMs);
        std::vector<std::pair<double, Key>> candidates;
        for (auto& [key, e] : entries_)
            if (e.frame != frame_) candidates.emplace_back(e.lastMs, key);
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Key> out;
        for (auto& [lastMs, key] : candidates) {
            double idle = now_ - lastMs;
            if (idle < idleMs_ && (total_ <= budget_ || idle < graceMs_)) break;
            out.push_back(key);
            remove(key);
        }
        return out;
    }
    std::size_t bytes() const { return total_; }
    // Bytes of every texture removed or replaced so far (grows only).
    std::size_t released() const { return released_; }
    std::size_t budget() const { return budget_; }
    std::size_t count() const { return entries_.size(); }

  private:
    struct Entry {
        std::size_t bytes = 0;
        std::uint64_t frame = 0;  // the frame that last drew it; 0: none yet
        double lastMs = 0;        // when it was last drawn (or made)
    };
    std::map<Key, Entry> entries_;
    std::size_t budget_;
    double idleMs_;
    double graceMs_;
    std::size_t total_ = 0;
    std::size_t released_ = 0;
    std::uint64_t frame_ = 1;  // above every entry's 0
    double now_ = 0;
};

}  // namespace pc
