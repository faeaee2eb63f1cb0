#pragma once
#include <string>
#include <vector>

#include "engine/color/ColorMatrix.h"
#include "engine/geom/Geometry.h"
#include "engine/library/Library.h"

namespace pc {

// One textured quad: a drawing's bounds mapped by `transform` into the target's pixels.
struct DrawItem {
    const Drawing* drawing = nullptr;  // its atlas and regions name the texture
    Affine transform;                  // drawing coordinates -> target pixels
    double alpha = 1;                  // product of the alphas down the tree
    ColorMatrix color;                 // colour transforms and filters down the tree, combined
    bool hasColor = false;             // false: color is the identity
    bool clipped = false;              // true: only the part inside `clip` shows
    Rect clip;                         // in target pixels (a clipping symbol's box)

    bool operator==(const DrawItem& o) const {
        const Affine& t = transform;
        const Affine& u = o.transform;
        return drawing == o.drawing && t.a == u.a && t.b == u.b && t.c == u.c && t.d == u.d &&
               t.tx == u.tx && t.ty == u.ty && alpha == o.alpha && hasColor == o.hasColor &&
               (!hasColor || color.m == o.color.m) && clipped == o.clipped &&
               (!clipped || clip == o.clip);
    }
};

// A text run (scores): drawn with the bundled font, origin at the text's top-left.
struct TextItem {
    std::string text;
    double size = 24;  // font size in the text's own units
    unsigned rgba = 0x3a2618ff;
    double width = 0;  // box width for alignment; 0 = no box
    int align = 0;     // 0 left, 1 centre, 2 right within width
    Affine transform;
    double alpha = 1;

    bool operator==(const TextItem& o) const {
        const Affine& t = transform;
        const Affine& u = o.transform;
        return text == o.text && size == o.size && rgba == o.rgba && width == o.width &&
               align == o.align && t.a == u.a && t.b == u.b && t.c == u.c && t.d == u.d &&
               t.tx == u.tx && t.ty == u.ty && alpha == o.alpha;
    }
};

// Everything one frame shows, bottom first. Items and texts interleave in `order`:
// entry i >= 0 is items[i], entry -1-j is texts[j].
struct DrawList {
    std::vector<DrawItem> items;
    std::vector<TextItem> texts;
    std::vector<int> order;
    void add(const DrawItem& item) {
        order.push_back(static_cast<int>(items.size()));
        items.push_back(item);
    }
    void add(const TextItem& text) {
        order.push_back(-1 - static_cast<int>(texts.size()));
        texts.push_back(text);
    }
    // Same pictures in the same order: drawing the other list would give the same frame.
    bool operator==(const DrawList& o) const {
        return order == o.order && items == o.items && texts == o.texts;
    }
    void clear() {
        items.clear();
        texts.clear();
        order.clear();
    }
};

}  // namespace pc
