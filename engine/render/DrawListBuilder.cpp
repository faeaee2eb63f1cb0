/*
 * Flattens a display tree into a draw list by one depth-first walk that visits children in stored
 * order, so later entries lie on top. The transform, alpha, colour and clip a subtree inherits
 * travel by value, so a change made in one branch can't leak into its siblings. Shapes and texts
 * append an item and end their branch; containers narrow the clip if they have one and pass the
 * state on.
 */
#include "engine/render/DrawListBuilder.h"

#include <cmath>

#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"

namespace pc {

namespace {

// On entry to walk() the transform already includes the element's own, while alpha and colour are
// still the parent's.
struct Inherited {
    Affine transform;
    double alpha = 1;
    ColorMatrix color;
    bool hasColor = false;
    bool clipped = false;
    Rect clip;     // in target pixels
    double f = 1;  // fraction of the time between two ticks, for smoothly moving elements
};

// Red sits in the top byte and alpha in the lowest: 0x3a2618ff unpacks to 58, 38, 24 and 255, each
// divided by 255.
unsigned applyToRgba(const ColorMatrix& m, unsigned rgba) {
    std::array<double, 4> c{((rgba >> 24) & 255) / 255.0, ((rgba >> 16) & 255) / 255.0,
                            ((rgba >> 8) & 255) / 255.0, (rgba & 255) / 255.0};
    auto o = m.apply(c);
    unsigned out = 0;
    for (double v : o) out = (out << 8) | static_cast<unsigned>(std::lround(v * 255));
    return out;
}

// Boxes that only touch have no overlap: spans 0..10 and 10..20 give l = r = 10, hence the default
// Rect.
Rect intersect(const Rect& a, const Rect& b) {
    double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    return r > l && btm > t ? Rect{l, t, r - l, btm - t} : Rect{};
}

void walk(const DisplayObject& obj, Inherited in, DrawList& out) {
    if (!obj.visible()) return;
    in.alpha *= obj.alpha();
    if (in.alpha <= 0) return;
    bool own = !obj.colorTransform().isIdentity() || obj.filter();
    if (own) {
        ColorMatrix m = ColorMatrix::fromTransform(obj.colorTransform());
        if (obj.filter()) m = obj.filter()->after(m);
        // The element's own colours apply first and the inherited ones after them; swapping the
        // two would change the result.
        in.color = in.hasColor ? in.color.after(m) : m;
        in.hasColor = true;
    }
    if (obj.kind() == DisplayObject::Kind::Shape) {
        auto* shape = static_cast<const Shape*>(&obj);
        const Drawing* d = shape->drawing();
        if (!d || d->hitOnly) return;
        DrawItem item;
        item.drawing = d;
        item.transform = in.transform;
        item.alpha = in.alpha;
        item.hasColor = in.hasColor;
        if (in.hasColor) item.color = in.color;
        item.clipped = in.clipped;
        item.clip = in.clip;
        out.add(item);
        return;
    }
    if (obj.kind() == DisplayObject::Kind::Text) {
        auto* text = static_cast<const TextField*>(&obj);
        TextItem item;
        item.text = text->text();
        item.size = text->size();
        item.rgba = in.hasColor ? applyToRgba(in.color, text->rgba()) : text->rgba();
        item.width = text->width();
        item.align = static_cast<int>(text->align());
        item.transform = in.transform;
        item.alpha = in.alpha;
        out.add(item);
        return;
    }
    auto* box = asContainer(obj);
    if (!box) return;
    if (auto* clip = asClip(obj); clip && clip->clipRect()) {
        Rect r = in.transform.mapBounds(*clip->clipRect());
        // Nested clips can only shrink the visible box; once it is empty, the whole subtree is
        // skipped.
        in.clip = in.clipped ? intersect(in.clip, r) : r;
        in.clipped = true;
        if (in.clip.empty()) return;
    }
    for (auto& child : box->children()) {
        Inherited sub = in;
        sub.transform =
            in.transform * (child->smoothMotion() ? child->transformAt(in.f) : child->transform());
        walk(*child, sub, out);
    }
}

}  // namespace

void buildDrawList(const DisplayObject& root, const Affine& rootToTarget, DrawList& out,
                   double betweenTicks) {
    Inherited in;
    in.transform = rootToTarget;
    in.f = betweenTicks < 1 ? betweenTicks : 1;  // NaN counts as 1
    walk(root, in, out);
}

}  // namespace pc
