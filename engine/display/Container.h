#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ElementAllocator.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/NameCache.h"

namespace pc {

// An element with ordered children, bottom first. It owns its children.
class Container : public DisplayObject {
  public:
    // Children lists come and go with the screens: their blocks are kept for the next ones.
    using ChildList =
        std::vector<std::shared_ptr<DisplayObject>, ListAllocator<std::shared_ptr<DisplayObject>>>;

    Container() : DisplayObject(Kind::Container) {}
    ~Container() override;

    const ChildList& children() const { return children_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    // Whether any child is a container (a walk for clips can skip a list of leaves).
    bool hasContainerChildren() const { return containerChildren_ > 0; }
    DisplayObject* childAt(int index) const;
    // Index of a direct child, or -1.
    int childIndex(const DisplayObject* child) const {
        return child && child->parent_ == this ? static_cast<int>(child->indexInParent_) : -1;
    }

    // Adds on top, taking the child from its old parent. Adding this element or one of
    // its ancestors is refused (returns false).
    bool addChild(std::shared_ptr<DisplayObject> child);
    // Adds at `index` (clamped to 0..numChildren).
    bool addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removes a direct child; returns it (null when it was not a child).
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    void removeAllChildren();
    // Moves a direct child to `index` (clamped); false when it is not a child.
    bool setChildIndex(DisplayObject* child, int index);
    // Whether the calls above ever changed this child list (a child taken away to another
    // parent included); a subclass's own placing (addOwnChild, removeOwnChild) does not count.
    bool childrenEditedByCode() const { return editedByCode_; }

    // The first direct child with this instance name, or null.
    DisplayObject* childByName(const std::string& name) const;
    // The nearest descendant with this instance name (breadth first), or null. Answers are
    // kept until this container's branch gains, loses or reorders an element or renames one
    // (games look the same names up on every pointer move).
    DisplayObject* findDescendant(const std::string& name) const;
    // findDescendant, when the element found is a T.
    template <class T>
    T* findDescendantAs(const std::string& name) const;

    // Union of the children's bounds in own coordinates (cached until a child moves, changes
    // or comes or goes).
    Rect localBounds() const override;
    // Each child's bounds in this container's coordinates, in children() order (cached with
    // localBounds()): a walk can pass over a child that misses a point without mapping the
    // point into it.
    const std::vector<Rect>& childBounds() const {
        if (!boundsValid_) (void)Container::localBounds();
        return childBounds_;
    }

    // An element's bounds in its parent's coordinates (through its own transform).
    static Rect boundsInParent(const DisplayObject& c);

    // The children's boxes as a hit test reads them, lined up with children(): counted first
    // (childHitBoxes), or as last counted (rememberedHitBoxes; null when the child list changed
    // since), right then for every child not in changedChildList().
    const HitBox* childHitBoxes() const {
        if (!boundsValid_) (void)Container::localBounds();
        return hitBoxes_.data();
    }
    const HitBox* rememberedHitBoxes() const {
        return childListChanged_ || hitBoxes_.size() != children_.size() ? nullptr
                                                                         : hitBoxes_.data();
    }
    // The children whose box changed since the last count (while the child list did not).
    const std::vector<DisplayObject*>& changedChildList() const { return staleChildren_; }
    // Whether the own bounds are counted; how many children changed since, null when the child
    // list did (then every child is counted again).
    bool boundsKnown() const { return boundsValid_; }
    std::optional<size_t> changedChildren() const {
        if (childListChanged_ || childBounds_.size() != children_.size()) return std::nullopt;
        return staleChildren_.size();
    }

  protected:
    explicit Container(Kind kind) : DisplayObject(kind) {}
    // Room for `n` children, for a subclass that knows how many it is about to add.
    void reserveChildren(size_t n) { children_.reserve(n); }
    // addChildAt (index -1: on top) and removeChild for the children a subclass places itself,
    // leaving childrenEditedByCode() as it is.
    bool addOwnChild(std::shared_ptr<DisplayObject> child, int index) {
        return insert(std::move(child), index);
    }
    void removeOwnChild(DisplayObject* child) { (void)take(child); }
    // Called after a child joined or left, for subclasses that track their children.
    virtual void childRemoved(DisplayObject*) {}

  private:
    friend class DisplayObject;
    // `child` came, went or moved. A drawing or text without a name changes no name lookup
    // and no list of clips, so it leaves the tree version alone (frame steps swap many).
    void childrenChanged(const DisplayObject& child) {
        boundsValid_ = false;
        childListChanged_ = true;  // every child is mapped again: no list needed
        staleChildren_.clear();
        boundsChanged();
        if (child.isContainer() || !child.name().empty()) noteTreeChange(this, namesOf(child));
    }
    // The name groups of an element and everything below it.
    static NameCache::Groups namesOf(const DisplayObject& e);
    // Notes that names of `groups` are now below this container and its ancestors.
    void noteNamesBelow(NameCache::Groups groups) {
        for (Container* c = this; c && (c->namesBelow_ & groups) != groups; c = c->parent_)
            c->namesBelow_ |= groups;
    }
    DisplayObject* searchDescendant(const std::string& name) const;
    bool insert(std::shared_ptr<DisplayObject> child, int index);
    std::shared_ptr<DisplayObject> take(DisplayObject* child);

    // The children and the flags a tick or a hit test reads first; caches after.
    ChildList children_;
    int containerChildren_ = 0;  // how many children are containers (walks skip leaf-only lists)
    mutable bool boundsValid_ = false;
    mutable bool childListChanged_ = true;  // childBounds_ no longer lines up with children_
    bool editedByCode_ = false;             // see childrenEditedByCode()
    mutable Rect bounds_;
    mutable std::vector<Rect> childBounds_;
    mutable std::vector<HitBox> hitBoxes_;  // childBounds_ as hit tests read them
    // The children whose box changed since the last count (while the child list did not).
    mutable std::vector<DisplayObject*> staleChildren_;
    void renumber(size_t from, size_t to);
    Rect recount() const;
    // The name groups of every element below that ever had a name here (a superset: leaving
    // takes none away), and the answers of findDescendant, made on the first lookup.
    NameCache::Groups namesBelow_ = 0;
    mutable std::unique_ptr<NameCache> lookups_;
};

// The element as a container, or null for a leaf (no dynamic_cast).
inline Container* asContainer(DisplayObject& obj) {
    return obj.isContainer() ? static_cast<Container*>(&obj) : nullptr;
}
inline const Container* asContainer(const DisplayObject& obj) {
    return obj.isContainer() ? static_cast<const Container*>(&obj) : nullptr;
}

// Plain elements and containers by their kind tag; other types (clips: Clip.h) by their own.
template <class T>
T* Container::findDescendantAs(const std::string& name) const {
    DisplayObject* found = findDescendant(name);
    if constexpr (std::is_same_v<T, DisplayObject>)
        return found;
    else if constexpr (std::is_same_v<T, Container>)
        return found ? asContainer(*found) : nullptr;
    else
        return dynamic_cast<T*>(found);
}

}  // namespace pc
