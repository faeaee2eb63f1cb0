#include "engine/library/Library.h"

#include <cmath>

namespace pc {

int Layer::spanAt(int frame) const {
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].covers(frame)) return static_cast<int>(i);
        if (spans[i].first > frame) break;
    }
    return -1;
}

int Symbol::frameOfLabel(const std::string& label) const {
    for (auto& [name, frame] : labels)
        if (name == label) return frame;
    return 0;
}

const std::string& Symbol::labelAt(int frame) const {
    static const std::string none;
    const std::string* best = &none;
    int bestFrame = 0;
    for (auto& [name, f] : labels)
        if (f <= frame && f >= bestFrame) {
            best = &name;
            bestFrame = f;
        }
    return *best;
}

bool Symbol::stopsAt(int frame) const {
    for (int f : stopFrames)
        if (f == frame) return true;
    return false;
}

bool Drawing::covers(Point local) const {
    if (!bounds.contains(local)) return false;
    if (!mask) return true;
    // The mask spans the bounds at 1x: one mask pixel per design unit, scaled if they differ.
    double fx = mask->width / bounds.w, fy = mask->height / bounds.h;
    return mask->test(static_cast<int>(std::floor((local.x - bounds.x) * fx)),
                      static_cast<int>(std::floor((local.y - bounds.y) * fy)));
}

const std::string& Library::fileName(int index) const {
    static const std::string none = "library.txt";
    return index >= 0 && index < static_cast<int>(files.size()) ? files[index] : none;
}

const Symbol* Library::symbol(const std::string& name) const {
    auto it = symbols.find(name);
    return it == symbols.end() ? nullptr : &it->second;
}

const Drawing* Library::drawing(const std::string& name) const {
    auto it = drawings.find(name);
    return it == drawings.end() ? nullptr : &it->second;
}

}  // namespace pc
