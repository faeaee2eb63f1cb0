/*
 * Keeps a handle to everything a module starts through it, so that all of it can be cancelled at
 * once. The methods that start something pass the handle from the scheduler or tween manager to
 * own(), which files it under its resource kind and gives it back to the caller. Handles that have
 * ended stay in the lists until own() prunes them or unloadAll() empties the lists, so the counts
 * ask each handle whether it is alive.
 */
#include "engine/module/ModuleContext.h"

#include <algorithm>
#include <utility>

#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"

namespace pc {

namespace {

// Lets a sound channel be kept in the same lists as the other resources. It shares ownership of
// the channel and calls it unchecked, so the channel must not be null; own() sees to that.
class ChannelHandle : public Handle {
  public:
    explicit ChannelHandle(std::shared_ptr<SoundChannel> c) : channel_(std::move(c)) {}
    void cancel() override { channel_->stop(); }
    bool alive() const override { return channel_->playing(); }

  private:
    std::shared_ptr<SoundChannel> channel_;
};

}  // namespace

// tweens may be null; slide() and transition() then start nothing and return null.
ModuleContext::ModuleContext(Scheduler& scheduler, TweenManager* tweens)
    : scheduler_(scheduler), tweens_(tweens) {
    // Room made with the module, so that a screen's set-up does not grow the lists.
    for (auto& list : owned_) list.reserve(32);
}

ModuleContext::~ModuleContext() {
    unloadAll();
}

HandlePtr ModuleContext::own(ResourceKind kind, HandlePtr handle) {
    // Nulls are passed back but not stored, since prune(), remaining() and unloadAll() call each
    // stored handle without a check.
    if (!handle) return handle;
    owned_[static_cast<int>(kind)].push_back(handle);
    std::size_t total = 0;
    for (auto& list : owned_) total += list.size();
    // Drop ended handles now and then so a long-running module does not pile them up.
    if (total >= pruneAt_) {
        prune();
        total = 0;
        for (auto& list : owned_) total += list.size();
        // Waiting for twice the number that survived keeps pruning rare when many handles are
        // alive: 40 left gives 80, while 10 left gives the minimum of 64.
        pruneAt_ = std::max<std::size_t>(64, total * 2);
    }
    return handle;
}

HandlePtr ModuleContext::own(std::shared_ptr<SoundChannel> channel) {
    if (!channel) return nullptr;
    return own(ResourceKind::sound, std::make_shared<ChannelHandle>(std::move(channel)));
}

HandlePtr ModuleContext::delay(double ms, std::function<void()> fn) {
    return own(ResourceKind::delay, scheduler_.delay(ms, std::move(fn)));
}

HandlePtr ModuleContext::every(double periodMs, int count, std::function<void(int)> fn) {
    return own(ResourceKind::timer, scheduler_.every(periodMs, count, std::move(fn)));
}

HandlePtr ModuleContext::onTick(std::function<void()> fn) {
    return own(ResourceKind::tickListener, scheduler_.onTick(std::move(fn)));
}

HandlePtr ModuleContext::slide(DisplayObject& target, std::vector<PropChange> changes,
                               const SlideParams& params, std::function<void()> onComplete) {
    if (!tweens_) return nullptr;
    return own(ResourceKind::tween,
               tweens_->slide(target, std::move(changes), params, std::move(onComplete)));
}

HandlePtr ModuleContext::transition(DisplayObject& target, const TransitionParams& params,
                                    std::function<void()> onComplete) {
    if (!tweens_) return nullptr;
    return own(ResourceKind::tween, tweens_->transition(target, params, std::move(onComplete)));
}

// Can be less than the length of the list, which may still hold ended handles.
std::size_t ModuleContext::remaining(ResourceKind kind) const {
    std::size_t n = 0;
    for (auto& h : owned_[static_cast<int>(kind)])
        if (h->alive()) ++n;
    return n;
}

std::size_t ModuleContext::remainingTotal() const {
    std::size_t n = 0;
    for (int k = 0; k < kResourceKinds; ++k) n += remaining(static_cast<ResourceKind>(k));
    return n;
}

void ModuleContext::unloadAll() {
    // Cancelling can run code that owns new resources; repeat until nothing is left,
    // with a bound in case something keeps restarting itself.
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        for (auto& list : owned_) {
            std::vector<HandlePtr> batch;
            // The list is emptied before anything is cancelled, so a cancel() that leads back to
            // own() adds to the list and not to the vector being looped over. What it adds is met
            // by a later pass.
            batch.swap(list);
            for (auto& h : batch) {
                any = true;
                h->cancel();
            }
        }
        if (!any) break;
    }
    pruneAt_ = 64;
}

void ModuleContext::prune() {
    // Drops only this context's reference; a caller that kept the handle can still use it.
    for (auto& list : owned_) std::erase_if(list, [](const HandlePtr& h) { return !h->alive(); });
}

}  // namespace pc
