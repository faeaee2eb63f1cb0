/*
 * Animates display objects over scheduler time. slide() and transition() each build an Anim, stop
 * the running animations that touch the same properties, and hand it to State::start; each tick
 * then eases the live ones and completes those whose time is up. A transition also records the
 * values the element had before it and passes them on when another transition cuts it short, so
 * the element can return to its design. Completion callbacks may start or stop animations in
 * mid-tick, so the list is compacted only when no tick is running.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/time/Scheduler.h"

namespace pc {

namespace {

// The numeric values of TweenProp index the arrays and pick the mask bits, so they have to stay
// within 0 to 5; the colour transform takes the next bit, 64.
constexpr int kProps = 6;
constexpr unsigned kColorBit = 1u << kProps;
// Photo flash: alpha is fully up after this share of the run; the flash peaks there too.
constexpr double kFlashRise = 0.3;
constexpr double kFlashPeak = 0.9;

unsigned bit(int p) {
    return 1u << p;
}

double getProp(const DisplayObject& o, int p) {
    switch (static_cast<TweenProp>(p)) {
        case TweenProp::x:
            return o.x();
        case TweenProp::y:
            return o.y();
        case TweenProp::scaleX:
            return o.scaleX();
        case TweenProp::scaleY:
            return o.scaleY();
        case TweenProp::alpha:
            return o.alpha();
        case TweenProp::rotation:
            return o.rotation();
    }
    return 0;
}

void setProp(DisplayObject& o, int p, double v) {
    switch (static_cast<TweenProp>(p)) {
        case TweenProp::x:
            o.setX(v);
            break;
        case TweenProp::y:
            o.setY(v);
            break;
        case TweenProp::scaleX:
            o.setScaleX(v);
            break;
        case TweenProp::scaleY:
            o.setScaleY(v);
            break;
        case TweenProp::alpha:
            o.setAlpha(std::clamp(v, 0.0, 1.0));
            break;
        case TweenProp::rotation:
            o.setRotation(v);
            break;
    }
}

// Values an element had before a transition first touched them.
struct Designed {
    std::array<std::optional<double>, kProps> value;
    std::optional<ColorTransform> color;
};

struct Track {
    int prop;
    double from;
    double to;
};

struct Anim {
    std::weak_ptr<DisplayObject> target;
    // Bit p for each property the animation owns, plus kColorBit for the colour; two animations on
    // one element clash when their masks share a bit.
    unsigned mask = 0;
    std::int64_t start = 0;
    std::int64_t duration = 0;
    EaseFn ease = easing::none;
    std::vector<Track> tracks;
    std::optional<std::pair<ColorTransform, ColorTransform>> colorTrack;
    bool transition = false;
    bool out = false;
    bool photo = false;
    double photoAlpha = 1;  // alpha the flash rises to (IN) or falls from (OUT)
    Designed designed;
    std::function<void()> onComplete;
    bool alive = true;
};

double flashBrightness(double v) {
    // Rises to 0.9 at v = 0.3 and falls back to 0 at v = 1: v = 0.15 and v = 0.65 both give 0.45.
    return kFlashPeak * (v < kFlashRise ? v / kFlashRise : (1 - v) / (1 - kFlashRise));
}

void applyAt(const Anim& a, DisplayObject& o, double u) {
    for (const Track& t : a.tracks) setProp(o, t.prop, t.from + (t.to - t.from) * u);
    if (a.colorTrack)
        o.setColorTransform(ColorTransform::lerp(a.colorTrack->first, a.colorTrack->second, u));
    if (a.photo) {
        double v = std::clamp(u, 0.0, 1.0);
        // OUT plays the photo backwards, so its flash peaks at 0.7 of the eased progress.
        if (a.out) v = 1 - v;
        o.setAlpha(std::clamp(a.photoAlpha * std::min(1.0, v / kFlashRise), 0.0, 1.0));
        // Each step starts from the designed colour, not the current one, or the whitening would
        // add up from tick to tick.
        o.setColorTransform(
            ColorTransform::brightness(flashBrightness(v)).after(*a.designed.color));
    }
}

void applyEnd(const Anim& a, DisplayObject& o) {
    for (const Track& t : a.tracks) setProp(o, t.prop, t.to);
    if (a.colorTrack) o.setColorTransform(a.colorTrack->second);
    if (a.photo) {
        o.setAlpha(a.out ? 0 : a.photoAlpha);
        o.setColorTransform(*a.designed.color);
    }
    // Once the element is hidden its designed values go back in, ready for the next showing: a
    // fade out from a designed alpha of 0.8 ends hidden with alpha 0.8, not 0.
    if (a.out) {
        o.setVisible(false);
        for (int p = 0; p < kProps; ++p)
            if ((a.mask & bit(p)) && a.designed.value[p]) setProp(o, p, *a.designed.value[p]);
        if ((a.mask & kColorBit) && a.designed.color) o.setColorTransform(*a.designed.color);
    }
}

class AnimHandle : public Handle {
  public:
    explicit AnimHandle(std::shared_ptr<Anim> a) : anim_(std::move(a)) {}
    // Leaves the element where it is and drops onComplete. The entry stays in the list until the
    // next compact().
    void cancel() override {
        anim_->alive = false;
        anim_->onComplete = nullptr;
    }
    bool alive() const override { return anim_->alive && !anim_->target.expired(); }

  private:
    std::shared_ptr<Anim> anim_;
};

}  // namespace

struct TweenManager::State {
    std::vector<std::shared_ptr<Anim>> anims;
    double width = 800;
    double height = 480;
    // Depth of running ticks. Above 0, compact() leaves the list alone, so that the index in tick
    // stays right.
    int updating = 0;

    void compact() {
        if (updating == 0)
            std::erase_if(anims, [](const auto& a) { return !a->alive || a->target.expired(); });
    }

    // Stops the element's animations that overlap `mask`; returns them.
    std::vector<std::shared_ptr<Anim>> replace(const DisplayObject* obj, unsigned mask) {
        // One shared bit stops the whole animation: a new slide of x also ends an older slide of x
        // and y, and y stays where it had got to.
        std::vector<std::shared_ptr<Anim>> stopped;
        for (auto& a : anims) {
            if (!a->alive || !(a->mask & mask)) continue;
            auto t = a->target.lock();
            if (t.get() != obj) continue;
            a->alive = false;
            a->onComplete = nullptr;  // may hold the animation's own handle
            stopped.push_back(a);
        }
        return stopped;
    }

    void complete(const std::shared_ptr<Anim>& a, DisplayObject& o) {
        applyEnd(*a, o);
        // Marked dead, and its callback moved out, before the call, so the callback can start a
        // new animation on the same element without this one counting as running.
        a->alive = false;
        auto done = std::move(a->onComplete);
        a->onComplete = nullptr;
        if (done) done();
    }

    HandlePtr start(const std::shared_ptr<Anim>& a, DisplayObject& o) {
        auto handle = std::make_shared<AnimHandle>(a);
        // Without a duration, the end state and onComplete come at once, before the caller has the
        // handle.
        if (a->duration <= 0) {
            complete(a, o);
            return handle;
        }
        applyAt(*a, o, 0);
        anims.push_back(a);
        return handle;
    }

    void tick(std::int64_t now) {
        ++updating;
        // Callbacks may append to the list; those animations wait for the next tick. The
        // shared_ptr copy below keeps the entry alive if the list is reallocated.
        std::size_t n = anims.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::shared_ptr<Anim> a = anims[i];
            if (!a->alive) continue;
            auto o = a->target.lock();
            if (!o) {
                a->alive = false;
                a->onComplete = nullptr;
                continue;
            }
            std::int64_t elapsed = now - a->start;
            if (elapsed >= a->duration)
                complete(a, *o);
            else
                applyAt(*a, *o,
                        a->ease(static_cast<double>(elapsed) / static_cast<double>(a->duration)));
        }
        --updating;
        compact();
    }
};

TweenManager::TweenManager(Scheduler& scheduler, double playfieldW, double playfieldH)
    : scheduler_(scheduler), state_(std::make_shared<State>()) {
    state_->width = playfieldW;
    state_->height = playfieldH;
    tick_ = scheduler_.onTick([this] {
        // A callback may destroy the manager; this copy keeps the state alive until the tick
        // returns.
        auto keep = state_;
        keep->tick(scheduler_.nowUnits());
    });
}

TweenManager::~TweenManager() {
    tick_->cancel();
    stopAll();
}

HandlePtr TweenManager::slide(const std::shared_ptr<DisplayObject>& target,
                              std::vector<PropChange> changes, const SlideParams& params,
                              std::function<void()> onComplete) {
    auto a = std::make_shared<Anim>();
    // A blank Anim has no target, so its handle reports not alive; onComplete is not called.
    if (!target) return std::make_shared<AnimHandle>(a);
    DisplayObject& o = *target;
    a->target = target;
    a->ease = params.ease ? params.ease : easing::none;
    a->start = scheduler_.nowUnits();
    a->duration = Scheduler::toUnits(params.seconds * 1000);
    a->onComplete = std::move(onComplete);

    std::array<std::optional<Track>, kProps> byProp;
    for (const PropChange& c : changes) {
        int p = static_cast<int>(c.prop);
        // A property listed twice keeps its last change.
        byProp[p] = Track{p, c.from ? *c.from : getProp(o, p), c.to};
    }
    if (params.faceAlongPath) {
        auto ix = static_cast<int>(TweenProp::x), iy = static_cast<int>(TweenProp::y);
        double dx = byProp[ix] ? byProp[ix]->to - byProp[ix]->from : 0;
        double dy = byProp[iy] ? byProp[iy]->to - byProp[iy]->from : 0;
        if (dx != 0 || dy != 0) {
            double heading = std::atan2(dy, dx) * 180 / M_PI;
            int ir = static_cast<int>(TweenProp::rotation);
            // Equal ends hold the rotation for the whole slide and replace any rotation change
            // asked for: dx = 100 and dy = 100 give 45 degrees.
            byProp[ir] = Track{ir, heading, heading};
        }
    }
    // With nothing to change the mask stays 0, so no animation is stopped and the slide is just a
    // delay before onComplete.
    for (auto& t : byProp) {
        if (!t) continue;
        a->tracks.push_back(*t);
        a->mask |= bit(t->prop);
    }
    // A flash cut short by a slide would leave the element whitened for good.
    for (auto& old : state_->replace(&o, a->mask))
        if (old->photo) o.setColorTransform(*old->designed.color);
    return state_->start(a, o);
}

HandlePtr TweenManager::transition(const std::shared_ptr<DisplayObject>& target,
                                   const TransitionParams& params,
                                   std::function<void()> onComplete) {
    auto a = std::make_shared<Anim>();
    if (!target) return std::make_shared<AnimHandle>(a);
    DisplayObject& o = *target;
    a->target = target;
    a->ease = params.ease ? params.ease : easing::none;
    a->start = scheduler_.nowUnits();
    a->duration = Scheduler::toUnits(params.seconds * 1000);
    a->onComplete = std::move(onComplete);
    a->transition = true;
    a->out = params.dir == TransitionDir::out;
    const bool in = !a->out;

    const int ix = 0, iy = 1, isx = 2, isy = 3, ia = 4;
    int point = std::clamp(params.startPoint, 1, 9);
    int col = (point - 1) % 3, row = (point - 1) / 3;  // 0 left/top, 1 centre, 2 right/bottom
    unsigned own = 0;
    switch (params.kind) {
        case TransitionKind::zoom:
            own = bit(isx) | bit(isy);
            break;
        case TransitionKind::fade:
            own = bit(ia);
            break;
        case TransitionKind::photo:
            own = bit(ia) | kColorBit;
            break;
        case TransitionKind::fly:
            // The middle of an edge moves along one axis: point 4 is column 0, row 1, so x alone.
            // Corners and the centre use both.
            if (point == 5 || col != 1) own |= bit(ix);
            if (point == 5 || row != 1) own |= bit(iy);
            break;
    }

    // Stop what runs on the same properties and inherit what it knew of the design.
    unsigned carried = 0;
    // A fade in that interrupts a fade out at alpha 0.3 gets the designed 0.8 from it and ends
    // there; reading the element now would make 0.3 its final alpha.
    for (auto& old : state_->replace(&o, own)) {
        for (int p = 0; p < kProps; ++p)
            if (old->designed.value[p]) {
                if (!a->designed.value[p]) a->designed.value[p] = old->designed.value[p];
                carried |= bit(p);
            }
        if (old->designed.color) {
            if (!a->designed.color) a->designed.color = old->designed.color;
            carried |= kColorBit;
        }
    }
    for (int p = 0; p < kProps; ++p)
        if ((own & bit(p)) && !a->designed.value[p]) a->designed.value[p] = getProp(o, p);
    if ((own & kColorBit) && !a->designed.color) a->designed.color = o.colorTransform();
    // Carried properties join the mask, so a later transition on them finds this one, and an OUT
    // restores them at its end.
    a->mask = own | carried;
    const Designed& d = a->designed;

    auto track = [&](int p, double from, double to) { a->tracks.push_back(Track{p, from, to}); };
    switch (params.kind) {
        case TransitionKind::zoom:
            track(isx, in ? 0 : o.scaleX(), in ? *d.value[isx] : 0);
            track(isy, in ? 0 : o.scaleY(), in ? *d.value[isy] : 0);
            break;
        case TransitionKind::fade:
            track(ia, in ? 0 : o.alpha(), in ? *d.value[ia] : 0);
            break;
        case TransitionKind::photo:
            a->photo = true;
            a->photoAlpha = in ? *d.value[ia] : o.alpha();
            break;
        case TransitionKind::fly: {
            // The element's box around its origin at its designed scale; the outside point
            // puts that box just beyond the playfield edge.
            double sx = d.value[isx] ? *d.value[isx] : o.scaleX();
            double sy = d.value[isy] ? *d.value[isy] : o.scaleY();
            Rect b = Affine::fromProps(0, 0, sx, sy, o.rotation()).mapBounds(o.localBounds());
            double W = state_->width, H = state_->height;
            // With a width of 800 and a box from -20 to 20, the left point is -20 and the right
            // one 820, so the box just touches the edge from outside. Point 5 is the playfield's
            // centre instead.
            double ox = point == 5 ? W / 2 : col == 0 ? -b.right() : W - b.x;
            double oy = point == 5 ? H / 2 : row == 0 ? -b.bottom() : H - b.y;
            if (own & bit(ix)) track(ix, in ? ox : o.x(), in ? *d.value[ix] : ox);
            if (own & bit(iy)) track(iy, in ? oy : o.y(), in ? *d.value[iy] : oy);
            break;
        }
    }
    // Properties taken over from a stopped transition return to their designed values.
    for (int p = 0; p < kProps; ++p)
        if ((carried & bit(p)) && !(own & bit(p))) track(p, getProp(o, p), *d.value[p]);
    // A fade that cuts a photo short eases the partly whitened colour back here.
    if ((carried & kColorBit) && !(own & kColorBit))
        a->colorTrack = std::make_pair(o.colorTransform(), *d.color);

    // Comes before start, which may complete at once and run onComplete.
    if (in) o.setVisible(true);
    return state_->start(a, o);
}

bool TweenManager::animating(const DisplayObject& target) const {
    for (auto& a : state_->anims)
        if (a->alive && a->target.lock().get() == &target) return true;
    return false;
}

std::size_t TweenManager::running() const {
    std::size_t n = 0;
    // Entries stopped during a tick stay in the list until it ends, hence the alive test.
    for (auto& a : state_->anims)
        if (a->alive && !a->target.expired()) ++n;
    return n;
}

void TweenManager::stopAll() {
    // Elements keep the values they have now. When a callback calls this, the flags keep the
    // running tick from touching the rest, and the tick removes the entries at its end.
    for (auto& a : state_->anims) {
        a->alive = false;
        a->onComplete = nullptr;
    }
    state_->compact();
}

}  // namespace pc
