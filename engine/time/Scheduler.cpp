/*
 * Runs a virtual clock over a queue ordered by due time and then by sequence number. advance()
 * takes the earliest task, sets the clock to its due time, queues its next firing if it has one,
 * and only then calls the handler. The frame tick is such a task too; it runs the frame handler
 * and then the tick listeners. Handles refer to the shared state weakly, so they don't keep it
 * alive and can still be cancelled once it is gone.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace pc {

namespace {

enum class TaskKind { delay, repeat, frame };

struct Task {
    TaskKind kind = TaskKind::delay;
    // Shared so that a handler that cancels itself keeps its own closure alive while it runs.
    std::shared_ptr<std::function<void()>> once;
    std::shared_ptr<std::function<void(int)>> repeat;
    // Repeats compute each due time from this fixed point, so no error builds up from one firing
    // to the next.
    std::int64_t start = 0;
    std::int64_t period = 0;
    // Number of firings wanted; 0 repeats without end.
    int count = 0;
    int fired = 0;
    bool alive = true;
    // True while `key` is in the queue; unqueue() relies on it to erase only what is there.
    bool queued = false;
    std::pair<std::int64_t, std::uint64_t> key{};
};

struct Listener {
    std::shared_ptr<std::function<void()>> fn;
    bool alive = true;
};

// Clock and converted spans are both capped here, so the sum of two is at most half of INT64_MAX
// and can't overflow.
constexpr std::int64_t kMaxUnits = INT64_MAX / 4;

}  // namespace

struct Scheduler::State {
    std::int64_t now = 0;
    std::uint64_t seq = 0;
    std::int64_t frame = 0;
    std::map<std::pair<std::int64_t, std::uint64_t>, std::shared_ptr<Task>> queue;
    std::vector<std::shared_ptr<Listener>> listeners;
    std::shared_ptr<std::function<void()>> frameHandler;
    bool advancing = false;
    // Above zero while fireFrame() walks `listeners` by index; the vector must not shrink then.
    int dispatching = 0;
    bool listenersDirty = false;

    // `seq` grows with every call, so keys are unique and equal times keep their queueing order.
    void enqueue(const std::shared_ptr<Task>& t, std::int64_t at) {
        t->key = {at, seq++};
        t->queued = true;
        queue.emplace(t->key, t);
    }
    void unqueue(Task& t) {
        if (t.queued) {
            queue.erase(t.key);
            t.queued = false;
        }
    }
    // Frame handler first, then the tick listeners present when the tick began.
    void fireFrame() {
        if (frameHandler) {
            auto fh = frameHandler;  // may be replaced while it runs
            if (*fh) (*fh)();
        }
        dispatching += 1;
        // Counted after the frame handler has run, so a listener added by that handler still runs
        // in this tick, while one added by another listener waits for the next. Indexing is needed
        // because a push_back may reallocate the vector.
        std::size_t n = listeners.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::shared_ptr<Listener> l = listeners[i];
            if (!l->alive) continue;
            // This copy keeps the closure alive if the listener cancels itself, which resets
            // `l->fn`.
            auto fn = l->fn;
            if (fn && *fn) (*fn)();
        }
        dispatching -= 1;
        compactListeners();
    }
    // Erasing during a dispatch would shift later listeners under the running index, so dead ones
    // stay until fireFrame() calls this at its end.
    void compactListeners() {
        if (dispatching > 0 || !listenersDirty) return;
        std::erase_if(listeners, [](const auto& l) { return !l->alive; });
        listenersDirty = false;
    }
};

namespace {

class TaskHandle : public Handle {
  public:
    TaskHandle(std::weak_ptr<Scheduler::State> s, std::shared_ptr<Task> t)
        : state_(std::move(s)), task_(std::move(t)) {}
    // A repeat is already queued again while its handler runs, so cancelling from inside removes
    // that next firing. Dropping the closures also frees whatever they captured.
    void cancel() override {
        if (!task_->alive) return;
        task_->alive = false;
        if (auto s = state_.lock()) s->unqueue(*task_);
        task_->once.reset();
        task_->repeat.reset();
    }
    // A delay turns false just before its handler runs, a counted repeat just before its last one.
    bool alive() const override { return task_->alive; }

  private:
    std::weak_ptr<Scheduler::State> state_;
    std::shared_ptr<Task> task_;
};

class ListenerHandle : public Handle {
  public:
    ListenerHandle(std::weak_ptr<Scheduler::State> s, std::shared_ptr<Listener> l)
        : state_(std::move(s)), listener_(std::move(l)) {}
    void cancel() override {
        if (!listener_->alive) return;
        listener_->alive = false;
        listener_->fn.reset();
        if (auto s = state_.lock()) {
            s->listenersDirty = true;
            s->compactListeners();
        }
    }
    bool alive() const override { return listener_->alive; }

  private:
    std::weak_ptr<Scheduler::State> state_;
    std::shared_ptr<Listener> listener_;
};

}  // namespace

// The first tick is queued before anything else can be, at 125000 units, so it wins a tie with a
// delay due at that moment.
Scheduler::Scheduler() : state_(std::make_shared<State>()) {
    auto tick = std::make_shared<Task>();
    tick->kind = TaskKind::frame;
    state_->enqueue(tick, kUnitsPerFrame);
}

Scheduler::~Scheduler() {
    // Break closure cycles (a handler holding its own handle) before the state goes.
    for (auto& [key, t] : state_->queue) {
        t->alive = false;
        t->queued = false;
        t->once.reset();
        t->repeat.reset();
    }
    state_->queue.clear();
    for (auto& l : state_->listeners) {
        l->alive = false;
        l->fn.reset();
    }
    state_->listeners.clear();
    state_->frameHandler.reset();
}

std::int64_t Scheduler::toUnits(double ms) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(ms > 0)) return 0;
    double u = std::round(ms * static_cast<double>(kUnitsPerMs));
    // Compared as a double before the cast, since casting an out-of-range value is undefined;
    // infinity ends here too.
    if (u >= static_cast<double>(kMaxUnits)) return kMaxUnits;
    return static_cast<std::int64_t>(u);
}

double Scheduler::now() const {
    return static_cast<double>(state_->now) / kUnitsPerMs;
}
std::int64_t Scheduler::nowUnits() const {
    return state_->now;
}
std::int64_t Scheduler::frame() const {
    return state_->frame;
}

// With the clock at 0 and a 10 ms delay pending, the queue's front is 30000 units, earlier than
// the tick at 125000, so the result is 10.
double Scheduler::msUntilNextDue() const {
    std::int64_t next = (state_->frame + 1) * kUnitsPerFrame;
    if (!state_->queue.empty()) next = std::min(next, state_->queue.begin()->first.first);
    return static_cast<double>(std::max<std::int64_t>(0, next - state_->now)) / kUnitsPerMs;
}

std::size_t Scheduler::pendingTimers() const {
    std::size_t n = 0;
    for (auto& [key, t] : state_->queue)
        if (t->kind != TaskKind::frame) ++n;
    return n;
}

// Cancelled listeners can linger in the vector during a dispatch, so its size would count too
// many.
std::size_t Scheduler::tickListeners() const {
    std::size_t n = 0;
    for (auto& l : state_->listeners)
        if (l->alive) ++n;
    return n;
}

void Scheduler::advance(double ms) {
    // Only the state is touched after a handler runs, and it is held here, so a handler
    // that destroys this scheduler ends the loop safely.
    auto keep = state_;
    State& s = *keep;
    if (s.advancing) return;
    s.advancing = true;
    // Clears the flag on every way out, including an exception from a handler; otherwise later
    // calls would return at once.
    struct Reset {
        State& s;
        ~Reset() { s.advancing = false; }
    } reset{s};

    std::int64_t target = s.now + toUnits(ms);
    if (target > kMaxUnits) target = kMaxUnits;
    // The front is read afresh each round, so work that handlers add or cancel within the span is
    // taken into account.
    while (!s.queue.empty() && s.queue.begin()->first.first <= target) {
        auto it = s.queue.begin();
        std::shared_ptr<Task> t = it->second;
        s.queue.erase(it);
        t->queued = false;
        // Handlers see their exact due time, not the end of the span, so a delay started in one
        // counts from that moment.
        s.now = t->key.first;
        switch (t->kind) {
            case TaskKind::frame:
                s.frame += 1;
                // Queued before the handlers run, so the next tick precedes anything they schedule
                // for the same instant.
                s.enqueue(t, (s.frame + 1) * kUnitsPerFrame);
                s.fireFrame();
                break;
            case TaskKind::delay: {
                auto fn = std::move(t->once);
                t->alive = false;
                if (fn && *fn) (*fn)();
                break;
            }
            case TaskKind::repeat: {
                auto fn = t->repeat;
                int n = ++t->fired;
                // With a count of 3, firings 1 and 2 queue another and firing 3 ends the task.
                if (t->count > 0 && n >= t->count) {
                    t->alive = false;
                    t->repeat.reset();
                } else {
                    std::int64_t steps = static_cast<std::int64_t>(n) + 1;
                    // Dividing first avoids overflow in the product. With start 0 and period 3000,
                    // the first firing gives steps = 2 and the next due time 6000.
                    std::int64_t at = t->period > (kMaxUnits - t->start) / steps
                                          ? kMaxUnits
                                          : t->start + steps * t->period;
                    s.enqueue(t, at);
                }
                if (fn && *fn) (*fn)(n);
                break;
            }
        }
    }
    // The clock reaches the end of the span even if nothing was due.
    s.now = target;
}

void Scheduler::advanceFrames(int n) {
    if (n <= 0) return;
    std::int64_t target = (state_->frame + n) * kUnitsPerFrame;
    std::int64_t delta = target - state_->now;
    if (delta < 0) delta = 0;
    // The trip through milliseconds is undone by rounding in toUnits(): 125000 units become
    // 41.666... ms and then 125000 again.
    advance(static_cast<double>(delta) / kUnitsPerMs);
}

HandlePtr Scheduler::delay(double ms, std::function<void()> fn) {
    auto t = std::make_shared<Task>();
    t->kind = TaskKind::delay;
    t->once = std::make_shared<std::function<void()>>(std::move(fn));
    t->start = state_->now;
    // A zero delay made inside a handler is due at the current time, so it still fires within the
    // same advance().
    std::int64_t at = state_->now + toUnits(ms);
    state_->enqueue(t, at > kMaxUnits ? kMaxUnits : at);
    return std::make_shared<TaskHandle>(state_, t);
}

HandlePtr Scheduler::every(double periodMs, int count, std::function<void(int)> fn) {
    auto t = std::make_shared<Task>();
    t->kind = TaskKind::repeat;
    t->repeat = std::make_shared<std::function<void(int)>>(std::move(fn));
    t->start = state_->now;
    // A zero period would spin forever inside one advance.
    t->period = std::max<std::int64_t>(toUnits(periodMs), kUnitsPerMs);
    // Negative counts become 0, the value advance() treats as endless.
    t->count = count > 0 ? count : 0;
    state_->enqueue(t, t->start + t->period);
    return std::make_shared<TaskHandle>(state_, t);
}

HandlePtr Scheduler::onTick(std::function<void()> fn) {
    auto l = std::make_shared<Listener>();
    l->fn = std::make_shared<std::function<void()>>(std::move(fn));
    state_->listeners.push_back(l);
    return std::make_shared<ListenerHandle>(state_, l);
}

void Scheduler::setFrameHandler(std::function<void()> fn) {
    // A new function object is made instead of assigning into the old one, which may be running
    // and is held by fireFrame().
    state_->frameHandler = std::make_shared<std::function<void()>>(std::move(fn));
}

}  // namespace pc
