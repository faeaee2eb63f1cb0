#pragma once
#include <algorithm>
#include <cmath>

namespace pc {

struct Point {
    double x = 0;
    double y = 0;
};

// Axis-aligned rectangle; w or h of zero or below is empty.
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // Overlap of two boxes; touching edges do not overlap.
    bool intersects(const Rect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
    // Smallest rectangle holding both; an empty operand is ignored.
    Rect united(const Rect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    bool operator==(const Rect&) const = default;
};

// A box as a hit test reads it: its edges widened by a small margin, so that rounding in a
// counted union never rejects a point the content itself covers. An empty box holds no point.
struct HitBox {
    double l = 1, t = 1, r = 0, b = 0;

    static HitBox of(const Rect& box) {
        constexpr double e = 1e-6;
        if (box.empty()) return {};
        return {box.x - e, box.y - e, box.right() + e, box.bottom() + e};
    }
    bool holds(Point p) const { return p.x >= l && p.x < r && p.y >= t && p.y < b; }
};

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate (degrees, clockwise on a y-down screen), then translate.
    static Affine fromProps(double x, double y, double sx, double sy, double rotationDeg) {
        double r = rotationDeg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
    // (this * o)(p) = this(o(p)).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    double determinant() const { return a * d - b * c; }
    // Inverse map; a degenerate map (zero scale) inverts to the zero map.
    Affine inverse() const {
        double det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned box around the mapped corners of r.
    Rect mapBounds(const Rect& r) const {
        if (r.empty()) return {};
        if (b == 0 && c == 0) {
            // No rotation or skew: two corners give the box (the same numbers as four).
            double x0 = a * r.x + tx, x1 = a * r.right() + tx;
            double y0 = d * r.y + ty, y1 = d * r.bottom() + ty;
            double l = std::min(x0, x1), t = std::min(y0, y1);
            return {l, t, std::max(x0, x1) - l, std::max(y0, y1) - t};
        }
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace pc
