#include "engine/display/Stage.h"

#include <algorithm>

#include "engine/display/Clip.h"

namespace pc {

namespace {

struct Hit {
    bool covered = false;  // something that takes taps covers the point
    DisplayObject* target =
        nullptr;  // the element that receives it (null: a leaf's parent decides)
};

// The point in the child's own coordinates; false when its transform is degenerate. Without
// rotation it skips the trigonometry and the matrix inverse.
[[gnu::always_inline]] inline bool toChild(const DisplayObject& c, Point p, Point& out) {
    if (c.rotation() == 0) {
        if (c.scaleX() == 0 || c.scaleY() == 0) return false;
        out = {(p.x - c.x()) / c.scaleX(), (p.y - c.y()) / c.scaleY()};
        return true;
    }
    Affine m = c.transform();
    if (m.determinant() == 0) return false;
    out = m.inverse().apply(p);
    return true;
}

// The child boxes a hit test reads for a container, lined up with its children: as last
// counted where at most a few children changed since (those are then tested on their own), so
// that a pointer move does not count again every branch above what a frame step changed. With
// many changed children, or a new child list, they are counted first. A child's content lies
// inside its box (only drawings and texts cover points, each within its bounds), so a box that
// misses the point rules the child out.
struct ChildBoxes {
    const HitBox* boxes = nullptr;
    bool someChanged = false;  // children whose boxStaleInParent() is set are tested apart

    explicit ChildBoxes(const Container& box) {
        constexpr size_t kFew = 4;
        if (!box.boundsKnown()) {
            auto n = box.changedChildren();
            if (n && *n <= kFew) {
                boxes = box.rememberedHitBoxes();
                someChanged = *n > 0;
                return;
            }
        }
        boxes = box.childHitBoxes();
    }
};

// Whether a changed child (its remembered box out of date) can cover a point of its parent: a
// container with its own few changes is entered rather than counted; others are counted.
bool mayCoverChanged(const DisplayObject& c, Point p) {
    const Container* sub = asContainer(c);
    if (sub && !sub->boundsKnown() && sub->changedChildren()) return true;
    return HitBox::of(Container::boundsInParent(c)).holds(p);
}

// Whether any visible content of `obj` covers the local point, flags aside.
bool anyCovers(const DisplayObject& obj, Point p) {
    if (!obj.visible()) return false;
    if (obj.coversLocal(p)) return true;
    auto* box = asContainer(obj);
    if (!box) return false;
    if (auto* clip = asClip(obj); clip && clip->clipRect() && !clip->clipRect()->contains(p))
        return false;
    const auto& kids = box->children();
    const HitBox* boxes = box->childHitBoxes();
    for (size_t i = 0; i < kids.size(); ++i) {
        const DisplayObject& c = *kids[i];
        Point q;
        if (!boxes[i].holds(p) || !c.visible() || !toChild(c, p, q)) continue;
        if (anyCovers(c, q)) return true;
    }
    return false;
}

Hit hitTest(DisplayObject& obj, Point p) {
    if (!obj.visible()) return {};
    auto* box = asContainer(obj);
    if (!box) return {obj.takesTaps() && obj.coversLocal(p), nullptr};
    if (obj.tapsOnParts()) {
        // Nothing inside is a target; without takesTaps the pointer passes through.
        if (obj.takesTaps() && anyCovers(obj, p)) return {true, &obj};
        return {};
    }
    if (auto* clip = asClip(obj); clip && clip->clipRect() && !clip->clipRect()->contains(p))
        return {};
    const auto& kids = box->children();
    const ChildBoxes known(*box);
    for (size_t i = kids.size(); i-- > 0;) {
        // A child whose box misses the point can neither be hit nor cover it; nor can a hidden
        // child, or a leaf that takes no taps.
        const bool stale = known.someChanged && kids[i]->boxStaleInParent();
        if (!stale && !known.boxes[i].holds(p)) continue;
        DisplayObject& c = *kids[i];
        if (!c.visible() || (!c.isContainer() && !c.takesTaps())) continue;
        if (stale && !mayCoverChanged(c, p)) continue;
        Point q;
        if (!c.isContainer()) {
            // A covered drawing or text counts for this container; for one that takes no
            // taps it counts for nothing, so it is not tested.
            if (obj.takesTaps() && toChild(c, p, q) && c.coversLocal(q)) return {true, &obj};
            continue;
        }
        if (!toChild(c, p, q)) continue;
        Hit h = hitTest(c, q);
        if (h.target) return h;
        if (h.covered && obj.takesTaps()) return {true, &obj};
    }
    return {};
}

// Every clip under `box`, in tree order. A list of leaves is not walked (most clips hold only
// shapes), and each clip is noted through its own weak reference.
void collectClips(const Container& box, std::vector<std::weak_ptr<DisplayObject>>& out) {
    if (!box.hasContainerChildren()) return;
    for (auto& c : box.children()) {
        auto* sub = asContainer(*c);
        if (!sub) continue;
        if (sub->kind() == DisplayObject::Kind::Clip) out.push_back(sub->weak_from_this());
        collectClips(*sub, out);
    }
}

}  // namespace

void Stage::listSmooth(DisplayObject& obj) {
    auto self = obj.weak_from_this();
    if (self.expired()) return;  // not owned by a shared_ptr: drawn where it is
    obj.smoothListed_ = true;
    smooth_.push_back(std::move(self));
}

void Stage::noteTickStart() {
    std::erase_if(smooth_, [](const std::weak_ptr<DisplayObject>& weak) {
        auto obj = weak.lock();
        if (!obj) return true;
        if (!obj->smoothMotion_) {
            obj->smoothListed_ = false;
            return true;
        }
        obj->tickStartX_ = obj->x_;
        obj->tickStartY_ = obj->y_;
        return false;
    });
}

bool Stage::hasMotionBetweenTicks() const {
    for (const auto& weak : smooth_) {
        auto obj = weak.lock();
        if (obj && obj->betweenTicks() && obj->stage() == this) return true;
    }
    return false;
}

void Stage::advanceFrame() {
    const std::uint64_t tick = tickCount_.fetch_add(1, std::memory_order_relaxed) + 1;
    const std::uint64_t version = treeVersion();
    // The outer walk keeps its list from tick to tick while no tree changes; a nested call
    // collects its own.
    std::vector<std::weak_ptr<DisplayObject>> local;
    bool outer = !advancing_;
    auto& clips = outer ? tickClips_ : local;
    if (outer) noteTickStart();
    if (!outer || !tickClipsValid_ || tickClipsVersion_ != version) {
        clips.clear();
        collectClips(*this, clips);
        if (outer) tickClipsValid_ = true, tickClipsVersion_ = version;
    }
    advancing_ = true;
    for (auto& weak : clips) {
        auto keep = weak.lock();  // a cue may drop the clip's last owner while it steps
        auto* clip = static_cast<Clip*>(keep.get());
        // Skipped: clips destroyed, or moved to another frame, since the walk began, and (once a
        // tree has changed during the walk) clips no longer on this stage.
        if (!clip || clip->destroyed() || clip->changedInTick() >= tick) continue;
        if (treeVersion() != version && clip->stage() != this) continue;
        clip->advance();
    }
    if (outer) advancing_ = false;
}

DisplayObject* Stage::hitTarget(Point p) {
    Hit h = hitTest(*this, p);
    return h.target ? h.target : this;
}

std::shared_ptr<DisplayObject> Stage::targetAt(Point p) {
    auto t = hitTarget(p)->weak_from_this().lock();
    return t ? t : std::shared_ptr<DisplayObject>(std::shared_ptr<DisplayObject>{}, this);
}

bool Stage::isOverArmed() {
    if (!pointerSeen_) return false;
    for (DisplayObject* o = hitTarget(pointer_); o; o = o->parent())
        if (o->armed()) return true;
    return false;
}

void Stage::startDrag(DisplayObject& obj) {
    drag_ = obj.weak_from_this();
}

void Stage::noteBadGoto(const std::string& what) {
    ++badGotoCount_;
    if (badGotoHook_) badGotoHook_(what);
}

void Stage::pointerDown(double x, double y) {
    pointer_ = {x, y};
    pointerSeen_ = true;
    auto target = targetAt(pointer_);
    updateOver(target);
    downIsStage_ = target.get() == this;
    down_ = downIsStage_ ? std::weak_ptr<DisplayObject>{} : target;
    dispatchPointer(target, events::pointerDown);
}

void Stage::pointerMove(double x, double y) {
    pointer_ = {x, y};
    pointerSeen_ = true;
    if (auto d = drag_.lock()) {
        Point local = d->parent() ? d->parent()->globalToLocal(pointer_) : pointer_;
        d->setX(local.x);
        d->setY(local.y);
    }
    auto target = targetAt(pointer_);
    updateOver(target);
    dispatchPointer(target, events::pointerMove);
}

void Stage::pointerUp(double x, double y) {
    pointer_ = {x, y};
    pointerSeen_ = true;
    auto target = targetAt(pointer_);
    updateOver(target);
    auto down = down_.lock();
    bool same = downIsStage_ ? target.get() == this : (down && down == target);
    down_.reset();
    downIsStage_ = false;
    dispatchPointer(target, events::pointerUp);
    if (same) dispatchPointer(target, events::tap);
}

void Stage::keyDown(const std::string& name) {
    if (keyCapture_) {
        auto capture = keyCapture_;  // it may clear itself
        capture(name);
        return;
    }
    Event e;
    e.type = events::keyDown;
    e.key = name;
    e.stagePoint = pointer_;
    dispatchEvent(e);
}

void Stage::dispatchPointer(const std::shared_ptr<DisplayObject>& target, const char* type) {
    Event e;
    e.type = type;
    e.stagePoint = pointer_;
    target->dispatchEvent(e);
}

void Stage::updateOver(const std::shared_ptr<DisplayObject>& target) {
    // The same element as before (alive, so an equal address is the same element): nothing
    // changes, and nothing is locked.
    if (hadOver_ &&
        (overIsStage_ ? target.get() == this : overRaw_ == target.get() && !over_.expired()))
        return;
    auto old = overIsStage_ ? std::shared_ptr<DisplayObject>(std::shared_ptr<DisplayObject>{}, this)
                            : over_.lock();
    // The old chain by address, its elements still alive: they and the new chain's were alive
    // together when both were taken, so an equal address is the same element.
    std::vector<const DisplayObject*> oldChain;
    std::vector<DisplayObject*> chain;
    std::vector<std::shared_ptr<DisplayObject>> entered;
    oldChain.swap(oldChainRoom_);
    chain.swap(chainRoom_);
    entered.swap(enteredRoom_);
    for (auto& link : overChain_)
        if (!link.weak.expired()) oldChain.push_back(link.obj);

    // The new element and its ancestors, alive while the target is on this stage.
    for (DisplayObject* o = target.get(); o && o != this; o = o->parent()) chain.push_back(o);
    overIsStage_ = target.get() == this;
    over_ = overIsStage_ ? std::weak_ptr<DisplayObject>{} : target;
    overRaw_ = overIsStage_ ? nullptr : target.get();
    // Both chains end in the same ancestors: those keep their links, the rest is replaced. The
    // rest of the new chain is what the pointer entered: held, as roll-over handlers may drop
    // elements of it.
    const size_t n = chain.size(), m = overChain_.size();
    size_t shared = 0;
    while (shared < n && shared < m && overChain_[m - 1 - shared].obj == chain[n - 1 - shared] &&
           !overChain_[m - 1 - shared].weak.expired())
        ++shared;
    overChain_.erase(overChain_.begin(),
                     overChain_.begin() + static_cast<std::ptrdiff_t>(m - shared));
    overChain_.insert(overChain_.begin(), n - shared, OverLink{});
    for (size_t i = 0; i < n - shared; ++i) {
        auto weak = chain[i]->weak_from_this();
        overChain_[i] = {chain[i], weak};
        if (auto held = weak.lock()) entered.push_back(std::move(held));
    }
    bool hadOld = hadOver_;
    hadOver_ = true;

    if (hadOld && old.get() != this) {
        Event out;
        out.type = events::pointerOut;
        out.stagePoint = pointer_;
        // An element that has left the stage meanwhile: the stage hears that it was left.
        if (old && old->stage() == this)
            old->dispatchEvent(out);
        else
            dispatchEvent(out);
    }
    // Roll-over does not bubble: an element without a listener for it would hear nothing, so
    // no event is made for it (most of a chain is plain art and its groups). Outermost first.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        if (!(*it)->listeners_.has(events::TypeId::rollOver, {})) continue;
        if (std::find(oldChain.begin(), oldChain.end(), it->get()) != oldChain.end()) continue;
        if ((*it)->stage() != this) continue;  // removed by an earlier rollOver handler
        Event over;
        over.type = events::rollOver;
        over.bubbles = false;
        over.stagePoint = pointer_;
        (*it)->dispatchEvent(over);
    }
    // Nothing is kept alive by the room for the next call.
    oldChain.clear();
    chain.clear();
    entered.clear();
    oldChainRoom_.swap(oldChain);
    chainRoom_.swap(chain);
    enteredRoom_.swap(entered);
}

}  // namespace pc
