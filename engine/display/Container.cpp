#include "engine/display/Container.h"

#include <algorithm>
#include <vector>

#include "engine/display/Stage.h"

namespace pc {

Container::~Container() {
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* Container::childAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[index].get() : nullptr;
}

int Container::childIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool Container::addChild(std::shared_ptr<DisplayObject> child) {
    return insert(std::move(child), -1);
}

bool Container::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    return insert(std::move(child), std::max(0, index));
}

bool Container::insert(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) return false;
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (o == child.get()) return false;  // would make a cycle
    if (child->parent_) child->parent_->removeChild(child.get());
    child->parent_ = this;
    if (index < 0 || index > numChildren()) index = numChildren();
    if (child->smoothMotion_ && !child->smoothListed_)
        if (Stage* s = stage()) s->listSmooth(*child);
    children_.insert(children_.begin() + index, std::move(child));
    childrenChanged();
    return true;
}

std::shared_ptr<DisplayObject> Container::removeChild(DisplayObject* child) {
    int i = childIndex(child);
    if (i < 0) return nullptr;
    auto keep = children_[i];
    children_.erase(children_.begin() + i);
    keep->parent_ = nullptr;
    childrenChanged();
    childRemoved(keep.get());
    return keep;
}

void Container::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

bool Container::setChildIndex(DisplayObject* child, int index) {
    int i = childIndex(child);
    if (i < 0) return false;
    auto keep = children_[i];
    children_.erase(children_.begin() + i);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(keep));
    return true;
}

DisplayObject* Container::childByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

DisplayObject* Container::findDescendant(const std::string& name) const {
    // Breadth first over a queue that keeps its room between calls (games look names up
    // often; nothing runs inside the search that could search again).
    thread_local std::vector<const Container*> queue;
    queue.clear();
    queue.push_back(this);
    for (size_t next = 0; next < queue.size(); ++next) {
        for (auto& child : queue[next]->children_) {
            if (child->name() == name) return child.get();
            if (auto* sub = asContainer(*child)) queue.push_back(sub);
        }
    }
    return nullptr;
}

Rect Container::localBounds() const {
    if (boundsValid_) return bounds_;
    Rect r;
    for (auto& c : children_) r = r.united(c->transform().mapBounds(c->localBounds()));
    bounds_ = r;
    boundsValid_ = true;
    return r;
}

}  // namespace pc
