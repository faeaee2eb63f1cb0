#include "engine/display/Clip.h"

#include <algorithm>
#include <array>

#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/tween/Easing.h"

namespace pc {

Clip::Clip(ClipFactory factory, const Symbol& symbol, const ClipFactory::Plan& plan)
    : Container(Kind::Clip),
      symbol_(&symbol),
      slots_(symbol.layers.size()),
      plan_(&plan),
      symbolCues_(plan.cues.get()),
      factory_(std::move(factory)) {
    reserveChildren(plan.firstFrameChildren);
    syncChildren(true);
}

void Clip::gotoAndStop(int frame) {
    if (destroyed_) return;
    playing_ = false;
    changeFrame(clampFrame(frame));
}

void Clip::gotoAndPlay(int frame) {
    if (destroyed_) return;
    playing_ = true;
    changeFrame(clampFrame(frame));
}

void Clip::gotoAndStop(const std::string& label) {
    if (int f = resolveLabel(label)) gotoAndStop(f);
}

void Clip::gotoAndPlay(const std::string& label) {
    if (int f = resolveLabel(label)) gotoAndPlay(f);
}

void Clip::nextFrame() {
    if (destroyed_ || frame_ >= totalFrames()) return;
    playing_ = false;
    changeFrame(frame_ + 1);
}

void Clip::prevFrame() {
    if (destroyed_ || frame_ <= 1) return;
    playing_ = false;
    changeFrame(frame_ - 1);
}

void Clip::advance() {
    if (destroyed_ || !playing_ || totalFrames() <= 1) return;
    changeFrame(frame_ >= totalFrames() ? 1 : frame_ + 1);
}

HandlePtr Clip::addFrameCue(int frame, FrameCue fn) {
    return instanceCues_.add(frame, std::move(fn));
}

HandlePtr Clip::addFrameCue(const std::string& label, FrameCue fn) {
    int f = resolveLabel(label);
    return f ? addFrameCue(f, std::move(fn)) : nullptr;
}

Rect Clip::localBounds() const {
    Rect r = Container::localBounds();
    if (!symbol_->hasClip || r.empty()) return r;
    const Rect& c = symbol_->clipRect;
    double l = std::max(r.x, c.x), t = std::max(r.y, c.y);
    double rr = std::min(r.right(), c.right()), b = std::min(r.bottom(), c.bottom());
    return rr > l && b > t ? Rect{l, t, rr - l, b - t} : Rect{};
}

int Clip::resolveLabel(const std::string& label) const {
    int f = symbol_->frameOfLabel(label);
    if (f == 0) {
        std::string what = symbol_->name + ":" + label;
        factory_.noteBadGoto(what);
        if (Stage* s = stage()) s->noteBadGoto(what);
    }
    return f;
}

int Clip::clampFrame(int frame) const {
    if (frame >= 1 && frame <= totalFrames()) return frame;
    std::string what = symbol_->name + ":" + std::to_string(frame);
    factory_.noteBadGoto(what);
    if (Stage* s = stage()) s->noteBadGoto(what);
    return std::clamp(frame, 1, totalFrames());
}

void Clip::changeFrame(int frame) {
    if (frame == frame_) return;
    auto self = weak_from_this().lock();  // a cue may drop the last owner
    const int previous = frame_;
    frame_ = frame;
    changedInTick_ = Stage::tickCount();
    uint64_t gen = ++generation_;
    if (frame == previous + 1)
        stepChildren();
    else
        syncChildren();
    if (!runChildEntryCues(gen)) return;
    runFrameActions(gen);
}

void Clip::runEntryCues() {
    if (!entryPending_ || destroyed_) return;
    entryPending_ = false;
    auto self = weak_from_this().lock();
    uint64_t gen = generation_;
    if (!runChildEntryCues(gen)) return;
    runFrameActions(gen);
}

bool Clip::runChildEntryCues(uint64_t gen) {
    // Runs on every frame change: the kind tag picks the clips without a cast or a copy, and
    // the fresh ones (held, as a cue may remove them) stay on the stack unless there are many.
    auto fresh = [](const Slot& slot) {
        const Clip* c = slot.obj ? asClip(*slot.obj) : nullptr;
        return c && c->entryPending_;
    };
    if (!childEntryMaybe_) return true;
    if (std::none_of(slots_.begin(), slots_.end(), fresh)) {
        childEntryMaybe_ = false;  // until a sync builds a child clip again
        return true;
    }
    constexpr size_t kNear = 8;
    std::array<std::shared_ptr<Clip>, kNear> near;
    std::vector<std::shared_ptr<Clip>> more;
    size_t n = 0;
    for (auto& slot : slots_) {
        if (!fresh(slot)) continue;
        auto c = std::static_pointer_cast<Clip>(slot.obj);
        if (n < kNear) {
            near[n] = std::move(c);
        } else {
            if (more.empty()) more.reserve(slots_.size() - kNear);  // one block for the rest
            more.push_back(std::move(c));
        }
        ++n;
    }
    for (size_t i = 0; i < n; ++i) {
        (i < kNear ? near[i] : more[i - kNear])->runEntryCues();
        if (generation_ != gen || destroyed_) return false;
    }
    return true;
}

void Clip::runFrameActions(uint64_t gen) {
    int f = frame_;
    if (symbol_->stopsAt(f)) playing_ = false;
    auto moved = [&] { return generation_ != gen || destroyed_; };
    if (symbolCues_->run(f, *this, moved)) instanceCues_.run(f, *this, moved);
}

void Clip::syncChildren(bool fresh) {
    for (size_t l = 0; l < slots_.size(); ++l) syncLayer(l, fresh);
}

// A step to the next frame visits only the layers the plan lists for it: on the others the
// same span goes on, and placing its child again would set the values it already has.
void Clip::stepChildren() {
    auto [from, to] = plan_->stepAt(frame_);
    for (const std::uint32_t* l = from; l != to; ++l) syncLayer(*l, false);
}

void Clip::syncLayer(size_t l, bool fresh) {
    Slot& slot = slots_[l];
    int s = plan_->spanAt(l, frame_);
    int chain = s >= 0 ? plan_->key(l, s).chain : -1;
    if (slot.obj && chain >= 0 && chain == slot.chain) {
        bool entered = s != slot.span;
        slot.span = s;
        // A child that code has taken out of this clip is left alone.
        if ((entered || plan_->key(l, s).tween) && slot.obj->parent() == this)
            applySpan(*slot.obj, l, s);
        return;
    }
    if (slot.obj) destroySlot(slot);
    if (s < 0) return;
    const Span& span = symbol_->layers[l].spans[s];
    const ClipFactory::Plan::SpanRef& ref = plan_->spans[l][s];
    std::shared_ptr<DisplayObject> obj;
    if (ref.drawing)
        obj = factory_.makeShape(*ref.drawing);
    else if (ref.symbol)
        obj = factory_.build(*ref.symbol, *ref.plan), childEntryMaybe_ = true;
    if (!obj) return;
    obj->setName(span.instanceName);
    obj->takesTaps_ = span.props.takesTaps;
    applySpan(*obj, l, s);
    slot = {s, chain, obj};
    // A new clip's lower layers are all its children so far: the next goes on top.
    if (fresh)
        addOwnChild(std::move(obj), -1);
    else
        insertForLayer(std::move(obj), l);
}

void Clip::applySpan(DisplayObject& obj, size_t layer, int spanIndex) {
    const Layer& lay = symbol_->layers[layer];
    const Span& span = lay.spans[spanIndex];
    if (!span.tween || spanIndex + 1 >= static_cast<int>(lay.spans.size())) {
        place(obj, span.props);  // no copy of the span's properties when nothing is mixed
        return;
    }
    // Only the groups the timeline still owns are mixed, straight into the element.
    const SpanProps& p = span.props;
    const Span& next = lay.spans[spanIndex + 1];
    double t = static_cast<double>(frame_ - span.first) / (next.first - span.first);
    double e = plan_->spans[layer][spanIndex].ease(t);
    const SpanProps& q = next.props;
    auto mix = [e](double a, double b) { return a + (b - a) * e; };
    if (!obj.transformByCode_)
        placeTransform(obj, mix(p.x, q.x), mix(p.y, q.y), mix(p.scaleX, q.scaleX),
                       mix(p.scaleY, q.scaleY), mix(p.rotation, q.rotation));
    if (!obj.colorByCode_) {
        obj.alpha_ = mix(p.alpha, q.alpha);
        obj.color_ = ColorTransform::lerp(p.color, q.color, e);
    }
    if (!obj.visibleByCode_) obj.visible_ = p.visible;
}

void Clip::placeTransform(DisplayObject& obj, double x, double y, double scaleX, double scaleY,
                          double rotation) {
    if (obj.x_ != x || obj.y_ != y || obj.scaleX_ != scaleX || obj.scaleY_ != scaleY ||
        obj.rotation_ != rotation)
        obj.boundsChanged();
    obj.x_ = x;
    obj.y_ = y;
    obj.scaleX_ = scaleX;
    obj.scaleY_ = scaleY;
    obj.rotation_ = rotation;
}

void Clip::place(DisplayObject& obj, const SpanProps& p) {
    if (!obj.transformByCode_) placeTransform(obj, p.x, p.y, p.scaleX, p.scaleY, p.rotation);
    if (!obj.colorByCode_) {
        obj.alpha_ = p.alpha;
        obj.color_ = p.color;
    }
    if (!obj.visibleByCode_) obj.visible_ = p.visible;
}

void Clip::insertForLayer(std::shared_ptr<DisplayObject> obj, size_t layer) {
    // While code has left the child list alone it holds the slots' children in layer order:
    // the new child goes above those of the filled lower layers.
    if (!childrenEditedByCode()) {
        int below = 0;
        for (size_t l = 0; l < layer; ++l) below += slots_[l].obj ? 1 : 0;
        addOwnChild(std::move(obj), below);
        return;
    }
    // Above the timeline children of lower layers, below those of higher layers; children
    // added by code stay above the timeline's when there is no timeline child to go by. The
    // slots give their children's places directly, so building a clip is not quadratic.
    int firstAbove = -1, lastBelow = -1;
    for (size_t l = 0; l < slots_.size(); ++l) {
        if (l == layer || !slots_[l].obj) continue;
        int i = childIndex(slots_[l].obj.get());
        if (i < 0) continue;  // taken out of this clip by code
        if (l > layer)
            firstAbove = firstAbove < 0 ? i : std::min(firstAbove, i);
        else
            lastBelow = std::max(lastBelow, i);
    }
    addOwnChild(std::move(obj), firstAbove >= 0 ? firstAbove : lastBelow + 1);
}

void Clip::destroySlot(Slot& slot) {
    if (slot.obj->parent() == this) {
        removeOwnChild(slot.obj.get());
        markDestroyed(*slot.obj);
    }
    slot = {};
}

void Clip::markDestroyed(DisplayObject& obj) {
    if (auto* c = asClip(obj)) {
        c->destroyed_ = true;
        c->playing_ = false;
        ++c->generation_;
    }
    if (auto* box = asContainer(obj))
        for (auto& child : box->children()) markDestroyed(*child);
}

}  // namespace pc
