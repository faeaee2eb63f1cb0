#pragma once
#include <array>

namespace pc {

// One kind of clothing of the puppy's wardrobe: its category button, the item panel's pages
// for it, the wardrobe clip on the puppy that wears it and the cursor frames of its items.
// A wardrobe clip shows item v on frame v, nothing on "end" (frame items + 1) and item v
// carried over the puppy on frame items + 1 + v; the cursor shows item v on cursorBase + v.
struct PuppyDressKind {
    const char* button;
    int firstPage;  // item panel frame of the kind's first page
    int pages;
    const char* wardrobe;
    int items;
    int cursorBase;

    int endFrame() const { return items + 1; }
    int carriedFrame(int item) const { return items + 1 + item; }
    bool isCarriedFrame(int frame) const { return frame > items + 1; }
    int lastPage() const { return firstPage + pages - 1; }
    bool hasPanelFrame(int frame) const { return frame >= firstPage && frame <= lastPage(); }
    bool hasCursorFrame(int frame) const {
        return frame > cursorBase && frame <= cursorBase + items;
    }
};

inline constexpr int kItemsPerPage = 3;

inline constexpr std::array<PuppyDressKind, 6> kPuppyDressKinds{{
    {"set01", 1, 4, "dress01", 12, 17},  // dresses
    {"set02", 5, 2, "cap02", 6, 29},     // hats
    {"set03", 7, 2, "neck01", 6, 35},    // collars and necklaces
    {"set04", 9, 2, "glass01", 6, 41},   // glasses
    {"set05", 11, 2, "cap01", 6, 47},    // ear pieces
    {"set06", 13, 2, "shoe01", 6, 53},   // shoes
}};

// The kind whose pages include item panel frame `frame`, or null.
inline const PuppyDressKind* puppyDressKindOfPage(int frame) {
    for (const auto& k : kPuppyDressKinds)
        if (k.hasPanelFrame(frame)) return &k;
    return nullptr;
}

// The kind whose items include cursor frame `frame`, or null (also for the empty hand).
inline const PuppyDressKind* puppyDressKindOfCursor(int frame) {
    for (const auto& k : kPuppyDressKinds)
        if (k.hasCursorFrame(frame)) return &k;
    return nullptr;
}

}  // namespace pc
