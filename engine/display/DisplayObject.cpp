#include "engine/display/DisplayObject.h"

#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Stage.h"

namespace pc {

// Every ancestor of a container with stale bounds is stale too, so the walk stops at the
// first one already marked.
void DisplayObject::boundsChanged() {
    notePlaced();
    markStaleInParent();
    for (Container* c = parent_; c && c->boundsValid_; c = c->parent_) {
        c->boundsValid_ = false;
        c->markStaleInParent();
    }
}

void DisplayObject::setName(std::string n) {
    if (n == name_) return;
    const NameCache::Groups old = NameCache::groupOf(name_), now = NameCache::groupOf(n);
    name_ = std::move(n);
    if (parent_) parent_->noteNamesBelow(now);
    noteTreeChange(parent_, old | now);
}

void DisplayObject::noteTreeChange(Container* from, std::uint8_t groups) {
    const std::uint64_t v = treeVersion_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (groups == 0) return;
    namesVersion_.fetch_add(1, std::memory_order_relaxed);
    for (Container* c = from; c; c = c->parent_)
        if (c->lookups_) c->lookups_->stamp(groups, v);
}

void DisplayObject::markStaleInParent() {
    if (boundsStaleInParent_) return;  // listed already, or the parent recounts every child
    boundsStaleInParent_ = true;
    if (parent_) parent_->staleChildren_.push_back(this);
}

void DisplayObject::setSmoothMotion(bool on) {
    smoothMotion_ = on;
    tickStartX_ = x_;
    tickStartY_ = y_;
    if (on && !smoothListed_)
        if (Stage* s = stage()) s->listSmooth(*this);
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->isStage() ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

// Pointer moves ask for the same few elements' stage boxes again and again while most of the
// tree stays put: checking that nothing on the way up moved is cheaper than multiplying.
Affine DisplayObject::globalTransform() const {
    if (globalKnown_) {
        const DisplayObject* o = this;
        while (o && !o->stageRoot_ && o->placedAt_ <= globalAt_) o = o->parent_;
        if (!o || o->stageRoot_) return global_;
    }
    Affine m;
    for (const DisplayObject* o = this; o && !o->stageRoot_; o = o->parent_) m = o->transform() * m;
    global_ = m;
    globalAt_ = placeClock_.load(std::memory_order_relaxed);
    globalKnown_ = true;
    return m;
}

namespace {

// The working lists of one dispatch, kept from event to event so that a dispatch allocates
// nothing once they have grown; a dispatch made from a listener takes the next set.
struct DispatchLists {
    // The elements of the path with listeners, each with the last of them the dispatch calls.
    std::vector<std::pair<DisplayObject*, const ListenerList::Entry*>> path;
    std::vector<std::shared_ptr<DisplayObject>> keep;
};

class DispatchScope {
  public:
    DispatchScope() {
        if (pool().size() <= depth()) pool().push_back(std::make_unique<DispatchLists>());
        lists_ = pool()[depth()++].get();
    }
    ~DispatchScope() {
        // Nothing stays alive, or is called, past its dispatch.
        lists_->path.clear();
        lists_->keep.clear();
        --depth();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    DispatchLists& operator*() const { return *lists_; }

  private:
    static std::vector<std::unique_ptr<DispatchLists>>& pool() {
        thread_local std::vector<std::unique_ptr<DispatchLists>> lists;
        return lists;
    }
    static size_t& depth() {
        thread_local size_t d = 0;
        return d;
    }
    DispatchLists* lists_;
};

}  // namespace

void DisplayObject::dispatchEvent(Event& e) {
    const events::TypeId id = events::typeIdOf(e.type);
    // Most events reach no listener at all (a pointer move over plain art): nothing to set up.
    bool any = false;
    for (DisplayObject* o = this; o && !any; o = e.bubbles ? o->parent_ : nullptr)
        any = o->listeners_.has(id, e.type);
    e.target = this;
    if (!any) return;
    DispatchScope scope;
    auto& [path, keep] = *scope;
    // Ends the walks begun below before the elements are let go (a listener may throw).
    struct EndWalks {
        DispatchLists& lists;
        ~EndWalks() {
            for (auto& [o, last] : lists.path) o->listeners_.end();
        }
    } endWalks{*scope};
    // The path and each element's listeners are fixed now: the elements on the way that have
    // listeners of the type, each with the last of them to call. The target and those elements
    // stay alive during the dispatch (listeners see them as target and currentTarget); the
    // others are not touched once it has begun.
    keep.push_back(weak_from_this().lock());
    DisplayObject* top = this;
    for (DisplayObject* o = this; o; o = o->parent_) {
        top = o;
        if (const ListenerList::Entry* last = o->listeners_.begin(id, e.type)) {
            path.emplace_back(o, last);
            if (o != this) keep.push_back(o->weak_from_this().lock());
        }
        if (!e.bubbles) break;
    }
    for (auto& [o, last] : path) {
        e.currentTarget = o;
        o->listeners_.callUpTo(last, id, e.type, e);
        if (e.propagationStopped()) return;
    }
    e.currentTarget = top;  // where the event ended up, as if it had stopped at each element
}

void DisplayObject::dispatchEvent(const std::string& type) {
    Event e;
    e.type = type;
    dispatchEvent(e);
}

}  // namespace pc
