#include "engine/display/Container.h"

#include <algorithm>
#include <vector>

#include "engine/display/Stage.h"

namespace pc {

Container::~Container() {
    for (auto& c : children_) {
        c->parent_ = nullptr;
        c->notePlaced();
    }
}

NameCache::Groups Container::namesOf(const DisplayObject& e) {
    const Container* box = asContainer(e);
    return NameCache::groupOf(e.name()) | (box ? box->namesBelow_ : 0);
}

DisplayObject* Container::childAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[index].get() : nullptr;
}

// Children [from, to) learn their place again after an insert, a removal or a move.
void Container::renumber(size_t from, size_t to) {
    for (size_t i = from; i < to && i < children_.size(); ++i)
        children_[i]->indexInParent_ = static_cast<std::uint32_t>(i);
}

bool Container::addChild(std::shared_ptr<DisplayObject> child) {
    editedByCode_ = true;
    return insert(std::move(child), -1);
}

bool Container::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    editedByCode_ = true;
    return insert(std::move(child), std::max(0, index));
}

bool Container::insert(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) return false;
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (o == child.get()) return false;  // would make a cycle
    if (child->parent_) child->parent_->removeChild(child.get());
    child->parent_ = this;
    child->notePlaced();
    if (index < 0 || index > numChildren()) index = numChildren();
    if (child->smoothMotion_ && !child->smoothListed_)
        if (Stage* s = stage()) s->listSmooth(*child);
    if (child->isContainer()) ++containerChildren_;
    noteNamesBelow(namesOf(*child));
    children_.insert(children_.begin() + index, std::move(child));
    renumber(static_cast<size_t>(index), children_.size());
    childrenChanged(*children_[index]);
    return true;
}

std::shared_ptr<DisplayObject> Container::removeChild(DisplayObject* child) {
    if (childIndex(child) < 0) return nullptr;
    editedByCode_ = true;
    return take(child);
}

std::shared_ptr<DisplayObject> Container::take(DisplayObject* child) {
    int i = childIndex(child);
    if (i < 0) return nullptr;
    auto keep = children_[i];
    children_.erase(children_.begin() + i);
    renumber(static_cast<size_t>(i), children_.size());
    keep->parent_ = nullptr;
    keep->notePlaced();
    if (keep->isContainer()) --containerChildren_;
    childrenChanged(*keep);
    childRemoved(keep.get());
    return keep;
}

void Container::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

bool Container::setChildIndex(DisplayObject* child, int index) {
    int i = childIndex(child);
    if (i < 0) return false;
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == i) return true;
    editedByCode_ = true;
    auto keep = children_[i];
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin() + index, std::move(keep));
    renumber(static_cast<size_t>(std::min(i, index)), static_cast<size_t>(std::max(i, index)) + 1);
    // The per-child bounds follow the order, and name lookups and ticks see it.
    childrenChanged(*children_[index]);
    return true;
}

DisplayObject* Container::childByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

DisplayObject* Container::findDescendant(const std::string& name) const {
    if (name.empty()) return searchDescendant(name);  // unnamed elements change unnoted
    if (!lookups_) lookups_ = std::make_unique<NameCache>();
    NameCache::Entry& e = lookups_->slot(name);
    if (!e.answered) {
        e.found = searchDescendant(name);
        e.version = treeVersion();
        e.answered = true;
    }
    return e.found;
}

DisplayObject* Container::searchDescendant(const std::string& name) const {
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

// The child's bounds through its transform; without rotation only two corners are mapped
// (the same numbers as mapping all four).
Rect Container::boundsInParent(const DisplayObject& c) {
    Rect b = c.localBounds();
    if (c.rotation() != 0 || b.empty()) return c.transform().mapBounds(b);
    double x0 = c.scaleX() * b.x + c.x(), x1 = c.scaleX() * b.right() + c.x();
    double y0 = c.scaleY() * b.y + c.y(), y1 = c.scaleY() * b.bottom() + c.y();
    double l = std::min(x0, x1), t = std::min(y0, y1);
    return {l, t, std::max(x0, x1) - l, std::max(y0, y1) - t};
}

namespace {

// Whether `b` reaches no edge of `u` (with a margin for rounding): taking it away leaves the
// union as it is. An empty box reaches none.
bool insideEdges(const Rect& b, const Rect& u) {
    constexpr double e = 1e-6;
    return b.empty() || (b.x > u.x + e && b.y > u.y + e && b.right() < u.right() - e &&
                         b.bottom() < u.bottom() - e);
}

bool containsBox(const Rect& outer, const Rect& inner) {
    return inner.empty() || (!outer.empty() && inner.x >= outer.x && inner.y >= outer.y &&
                             inner.right() <= outer.right() && inner.bottom() <= outer.bottom());
}

}  // namespace

// The union of the remembered boxes, in child order.
Rect Container::recount() const {
    Rect r;
    for (const Rect& b : childBounds_) r = r.united(b);
    return r;
}

Rect Container::localBounds() const {
    if (boundsValid_) return bounds_;
    if (childListChanged_ || childBounds_.size() != children_.size()) {
        childBounds_.resize(children_.size());
        hitBoxes_.resize(children_.size());
        for (size_t i = 0; i < children_.size(); ++i) {
            childBounds_[i] = boundsInParent(*children_[i]);
            hitBoxes_[i] = HitBox::of(childBounds_[i]);
            children_[i]->boundsStaleInParent_ = false;
        }
        bounds_ = recount();
    } else {
        // Only the listed children are mapped again. When none of their old boxes reached an
        // edge of the union, or each new box holds its old one, the union only grows by the new
        // boxes; otherwise it is counted again from the remembered boxes.
        bool grow = true;
        for (DisplayObject* c : staleChildren_) {
            Rect& slot = childBounds_[c->indexInParent_];
            const Rect old = slot;
            slot = boundsInParent(*c);
            hitBoxes_[c->indexInParent_] = HitBox::of(slot);
            c->boundsStaleInParent_ = false;
            grow = grow && (insideEdges(old, bounds_) || containsBox(slot, old));
        }
        if (!grow) {
            bounds_ = recount();
        } else {
            for (DisplayObject* c : staleChildren_) {
                const Rect& b = childBounds_[c->indexInParent_];
                if (!containsBox(bounds_, b)) bounds_ = bounds_.united(b);
            }
        }
    }
    staleChildren_.clear();
    boundsValid_ = true;
    childListChanged_ = false;
    return bounds_;
}

}  // namespace pc
