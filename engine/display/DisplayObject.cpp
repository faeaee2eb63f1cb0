#include "engine/display/DisplayObject.h"

#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Stage.h"

namespace pc {

// Every ancestor of a container with stale bounds is stale too, so the walk stops at the
// first one already marked.
void DisplayObject::boundsChanged() {
    for (Container* c = parent_; c && c->boundsValid_; c = c->parent_) c->boundsValid_ = false;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->isStage() ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

Affine DisplayObject::globalTransform() const {
    Affine m;
    for (const DisplayObject* o = this; o && !o->isStage(); o = o->parent_) m = o->transform() * m;
    return m;
}

void DisplayObject::dispatchEvent(Event& e) {
    // Most events reach no listener at all (a pointer move over plain art): nothing to set up.
    bool any = false;
    for (DisplayObject* o = this; o && !any; o = e.bubbles ? o->parent_ : nullptr)
        any = o->listeners_.has(e.type);
    e.target = this;
    if (!any) return;
    std::vector<DisplayObject*> path;
    std::vector<std::shared_ptr<DisplayObject>> keep;  // the path stays alive during the dispatch
    for (DisplayObject* o = this; o; o = o->parent_) {
        path.push_back(o);
        keep.push_back(o->weak_from_this().lock());
        if (!e.bubbles) break;
    }
    // The listeners of the whole path, fixed now, tagged with their element's place on it.
    std::vector<std::pair<size_t, std::shared_ptr<ListenerList::Entry>>> calls;
    for (size_t i = 0; i < path.size(); ++i) path[i]->listeners_.snapshotInto(e.type, i, calls);
    size_t next = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        e.currentTarget = path[i];
        for (; next < calls.size() && calls[next].first == i; ++next)
            if (!calls[next].second->cancelled) calls[next].second->fn(e);
        if (e.propagationStopped()) break;
    }
}

void DisplayObject::dispatchEvent(const std::string& type) {
    Event e;
    e.type = type;
    dispatchEvent(e);
}

}  // namespace pc
