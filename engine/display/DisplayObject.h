#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/color/ColorMatrix.h"
#include "engine/color/ColorTransform.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/events/ListenerList.h"
#include "engine/geom/Geometry.h"

namespace pc {

class Container;
class Stage;

// An element of the display tree: transform, visibility, colour, the tap flags, listeners.
// Elements are owned by their parent through std::shared_ptr; create them with
// std::make_shared so that dispatch and drag can hold them safely (weak references).
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    // What an element is, so that tree walks tell leaves from containers without a
    // dynamic_cast on every node.
    enum class Kind : std::uint8_t { Other, Shape, Text, Container, Clip };

    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject() = default;

    const std::string& name() const { return name_; }
    void setName(std::string n);
    // Counts changes to any display tree's named elements or containers: one coming, going,
    // moving among its siblings or being renamed (for caches of name lookups and clip lists).
    static std::uint64_t treeVersion() { return treeVersion_.load(std::memory_order_relaxed); }
    // Counts the changes among those that involve a name: a named element, or a container with
    // named elements below it, coming, going or moving, or a rename. While it stands, every
    // name lookup would find what it found before (for lookups kept outside the tree).
    static std::uint64_t namesVersion() { return namesVersion_.load(std::memory_order_relaxed); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    const ColorTransform& colorTransform() const { return color_; }

    // Setting a placement property from code takes it over from the element's timeline.
    void setX(double v) {
        if (x_ != v) boundsChanged();
        x_ = v;
        transformByCode_ = true;
    }
    void setY(double v) {
        if (y_ != v) boundsChanged();
        y_ = v;
        transformByCode_ = true;
    }
    void setScaleX(double v) {
        if (scaleX_ != v) boundsChanged();
        scaleX_ = v;
        transformByCode_ = true;
    }
    void setScaleY(double v) {
        if (scaleY_ != v) boundsChanged();
        scaleY_ = v;
        transformByCode_ = true;
    }
    void setRotation(double v) {
        if (rotation_ != v) boundsChanged();
        rotation_ = v;
        transformByCode_ = true;
    }
    void setAlpha(double v) {
        alpha_ = v;
        colorByCode_ = true;
    }
    void setVisible(bool v) {
        visible_ = v;
        visibleByCode_ = true;
    }
    void setColorTransform(const ColorTransform& c) {
        color_ = c;
        colorByCode_ = true;
    }

    // Smooth motion: the element is drawn between the positions it had at the last two frame
    // ticks, so that something moving a few pixels a tick glides on a faster display. The
    // stage notes (x, y) at the start of each tick for the marked elements only (it keeps a
    // weak list of them); the game state, hit tests and tick-exact pictures never see this.
    // Mark an element once it is on the stage, or before adding it to a parent there.
    bool smoothMotion() const { return smoothMotion_; }
    void setSmoothMotion(bool on);
    // The position noted at the start of the current tick (the current one when not marked).
    double tickStartX() const { return smoothMotion_ ? tickStartX_ : x_; }
    double tickStartY() const { return smoothMotion_ ? tickStartY_ : y_; }
    // A move longer than this in one tick (a respawn, a wrap, a reset) is drawn at once.
    static constexpr double kSmoothJumpLimit = 100;
    // Whether the element is marked and moved since the tick began, by less than the limit.
    bool betweenTicks() const {
        if (!smoothMotion_ || (tickStartX_ == x_ && tickStartY_ == y_)) return false;
        double dx = x_ - tickStartX_, dy = y_ - tickStartY_;
        return dx * dx + dy * dy <= kSmoothJumpLimit * kSmoothJumpLimit;
    }
    // The own transform as drawn at fraction f (0..1) of the time from this tick to the next:
    // the position goes from where the tick began to where it is now. f >= 1, or an element
    // not between ticks, gives transform() exactly.
    Affine transformAt(double f) const {
        Affine m = transform();
        if (f >= 1 || !betweenTicks()) return m;
        f = f > 0 ? f : 0;
        m.tx = tickStartX_ + (x_ - tickStartX_) * f;
        m.ty = tickStartY_ + (y_ - tickStartY_) * f;
        return m;
    }

    // Colour-matrix filter drawn after the colour transform (null: none); nullopt removes it.
    // Kept out of line: few elements have one.
    const ColorMatrix* filter() const { return filter_.get(); }
    void setFilter(std::optional<ColorMatrix> f) {
        filter_ = f ? std::make_unique<ColorMatrix>(*f) : nullptr;
    }

    // Hand-cursor flag; games also use it as "a tap counts now".
    bool armed() const { return armed_; }
    void setArmed(bool v) { armed_ = v; }
    // Whether the element can be the target of pointer events.
    bool takesTaps() const { return takesTaps_; }
    void setTakesTaps(bool v) { takesTaps_ = v; }
    // Taps on the element's parts count for the element itself.
    bool tapsOnParts() const { return tapsOnParts_; }
    void setTapsOnParts(bool v) { tapsOnParts_ = v; }

    // The parent, or null for a root or a detached element.
    Container* parent() const { return parent_; }
    // The stage this element is on, or null.
    Stage* stage() const;
    virtual bool isStage() const { return false; }
    Kind kind() const { return kind_; }
    bool isContainer() const { return kind_ == Kind::Container || kind_ == Kind::Clip; }

    // Own transform: parent coordinates from own coordinates.
    Affine transform() const {
        if (rotation_ == 0)
            return {scaleX_, 0, 0, scaleY_, x_, y_};  // no trigonometry on the common path
        return Affine::fromProps(x_, y_, scaleX_, scaleY_, rotation_);
    }
    // Stage coordinates from own coordinates (the stage itself counts as the identity).
    Affine globalTransform() const;
    Point localToGlobal(Point local) const { return globalTransform().apply(local); }
    Point globalToLocal(Point stagePoint) const {
        return globalTransform().inverse().apply(stagePoint);
    }

    // Bounds of the content (own drawing and all children) in the object's own coordinates.
    virtual Rect localBounds() const { return {}; }
    // Axis-aligned box in stage coordinates around the element and all its children.
    Rect stageBounds() const { return globalTransform().mapBounds(localBounds()); }
    // Whether the stage bounds of the two elements overlap.
    bool overlaps(const DisplayObject& other) const {
        return stageBounds().intersects(other.stageBounds());
    }

    // Whether the parent's remembered box of this element is out of date (see
    // Container::rememberedChildBoxes).
    bool boxStaleInParent() const { return boundsStaleInParent_; }

    // Whether this element's own content (not its children) covers a local point.
    virtual bool coversLocal(Point) const { return false; }

    // Listens for events of `type` on this element (own and bubbled from its descendants).
    HandlePtr addListener(std::string type, Listener fn) {
        return listeners_.add(std::move(type), std::move(fn));
    }
    size_t listenerCount() const { return listeners_.count(); }
    // Dispatches `e` with this element as target, bubbling up through the parents when
    // e.bubbles. The path and the listeners are fixed when the dispatch starts; listeners
    // cancelled meanwhile are skipped.
    void dispatchEvent(Event& e);
    // Dispatches a bubbling custom event of the given type.
    void dispatchEvent(const std::string& type);

  protected:
    friend class Container;
    friend class Clip;
    friend class Stage;
    explicit DisplayObject(Kind kind) : kind_(kind) {}
    // The element moved, or its own bounds changed: its ancestors' cached bounds are stale.
    void boundsChanged();
    // Marks this element's box in its parent stale, listing it there for the next count.
    void markStaleInParent();
    // A tree's shape or names changed inside `from`, involving names of `groups`: counts the
    // change, and stamps those groups in the name lookups of `from` and its ancestors (their
    // answers for other names, and every other container's, stay right).
    static void noteTreeChange(Container* from, std::uint8_t groups);

    // What a frame tick, a hit test and a bounds walk read comes first, so that visiting an
    // element touches one or two cache lines; names, filters and listeners follow.
    const Kind kind_ = Kind::Other;
    bool visible_ = true;
    bool armed_ = false, takesTaps_ = true, tapsOnParts_ = false;
    // Which placement properties code has set; the timeline leaves those alone.
    bool transformByCode_ = false, colorByCode_ = false, visibleByCode_ = false;
    // The parent's remembered box of this element is out of date (cleared when the parent
    // works its bounds out again): a move then redoes only the moved element's branch.
    mutable bool boundsStaleInParent_ = true;
    bool smoothMotion_ = false, smoothListed_ = false;  // listed: on a stage's weak list
    std::uint32_t indexInParent_ = 0;  // place in the parent's children (kept by the parent)
    bool stageRoot_ = false;           // the stage: its own transform does not count
    Container* parent_ = nullptr;
    // placeClock_ when the own transform, the own bounds or the parent last changed.
    std::uint64_t placedAt_ = 0;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    ColorTransform color_;
    std::string name_;
    double tickStartX_ = 0, tickStartY_ = 0;
    ListenerList listeners_;
    std::unique_ptr<ColorMatrix> filter_;
    // The stage transform as last worked out, at placeClock_ = globalAt_: still right while
    // nothing on the way up was placed after that.
    mutable Affine global_;
    mutable std::uint64_t globalAt_ = 0;
    mutable bool globalKnown_ = false;
    void notePlaced() {
        placedAt_ = placeClock_.load(std::memory_order_relaxed) + 1;
        placeClock_.store(placedAt_, std::memory_order_relaxed);
    }

  private:
    static inline std::atomic<std::uint64_t> treeVersion_{0};
    static inline std::atomic<std::uint64_t> namesVersion_{0};
    // Counts placements (see placedAt_); the display tree is used from one thread at a time.
    static inline std::atomic<std::uint64_t> placeClock_{0};
};

}  // namespace pc
