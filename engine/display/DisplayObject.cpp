#include "engine/display/DisplayObject.h"

#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Stage.h"

namespace pc {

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
    std::vector<DisplayObject*> path;
    std::vector<std::shared_ptr<DisplayObject>> keep;  // the path stays alive during the dispatch
    for (DisplayObject* o = this; o; o = o->parent_) {
        path.push_back(o);
        keep.push_back(o->weak_from_this().lock());
        if (!e.bubbles) break;
    }
    std::vector<std::vector<std::shared_ptr<ListenerList::Entry>>> calls;
    calls.reserve(path.size());
    for (DisplayObject* o : path) calls.push_back(o->listeners_.snapshot(e.type));
    e.target = this;
    for (size_t i = 0; i < path.size(); ++i) {
        e.currentTarget = path[i];
        for (auto& entry : calls[i])
            if (!entry->cancelled) entry->fn(e);
        if (e.propagationStopped()) break;
    }
}

void DisplayObject::dispatchEvent(const std::string& type) {
    Event e;
    e.type = type;
    dispatchEvent(e);
}

}  // namespace pc
