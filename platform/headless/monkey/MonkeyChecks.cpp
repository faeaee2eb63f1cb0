// The monkey's run-long invariants: resident memory stays bounded, and every armed element
// of a screen the run visited could be hit somewhere.
#include <algorithm>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/module/GameModule.h"
#include "platform/headless/monkey/Monkey.h"
#include "platform/headless/runner/RunnerHost.h"

namespace pc {

namespace {

// Resident memory of this process in MB (0 where /proc is not there).
double residentMb() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * 4096.0 / (1024.0 * 1024.0);
}

Rect intersection(const Rect& a, const Rect& b) {
    double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    return {l, t, std::max(r - l, 0.0), std::max(bt - t, 0.0)};
}

}  // namespace

Rect Monkey::visibleBox(const DisplayObject& element) {
    Stage& stage = host_.engine().stage();
    Rect box = intersection(element.stageBounds(), {0, 0, stage.width(), stage.height()});
    // A scrolling strip's window cuts off what lies outside it, for taps as for drawing.
    for (const DisplayObject* o = element.parent(); o && !box.empty(); o = o->parent())
        if (const auto* clip = dynamic_cast<const Clip*>(o); clip && clip->clipRect())
            box = intersection(box, clip->globalTransform().mapBounds(*clip->clipRect()));
    return box;
}

std::string Monkey::checkMemory() {
    if (result_.events < kWarmUpEvents || result_.events % 1000 != 0) return {};
    const double now = residentMb();
    if (warmRssMb_ == 0) {
        warmRssMb_ = now;
        return {};
    }
    if (now - warmRssMb_ > probes_.memoryGrowthLimitMb)
        return "resident memory grew from " + std::to_string(static_cast<long>(warmRssMb_)) +
               " MB to " + std::to_string(static_cast<long>(now)) + " MB over the run (limit " +
               std::to_string(static_cast<long>(probes_.memoryGrowthLimitMb)) + " MB)";
    return {};
}

// A point of the element's part of the screen where a tap reaches it (no random draws:
// surveying must not change the run's events).
bool Monkey::aimOnGrid(DisplayObject* element, Point& out) {
    Rect b = visibleBox(*element);
    double l = b.x, t = b.y, r = b.right(), bt = b.bottom();
    if (b.empty()) return false;
    // The centre, then finer and finer grids (as the runner looks for a point to tap).
    for (int n : {1, 5, 15}) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                Point p{l + (r - l) * (i + 0.5) / n, t + (bt - t) * (j + 0.5) / n};
                if (hitsWithin(p, element)) return out = p, true;
            }
    }
    return false;
}

void Monkey::surveyReachable() {
    GameModule* g = host_.game();
    if (!g || !g->root()) return;
    auto& seen = reachable_[{g->id(), g->screen()}];
    const DisplayObject* root = g->root().get();
    int tries = 0;
    auto armed = armedElements();
    // Started at a different element each time, so that the cap below reaches them all.
    if (!armed.empty())
        std::rotate(armed.begin(),
                    armed.begin() + static_cast<std::ptrdiff_t>(surveys_++ % armed.size()),
                    armed.end());
    for (DisplayObject* e : armed) {
        // The game's own elements: the launcher's lie under the game while it is shown.
        bool inGame = false;
        for (const DisplayObject* o = e; o && !inGame; o = o->parent()) inGame = o == root;
        // Only what shows at least a fingertip's worth, and in a scrolling strip only what
        // shows whole (an item half out of the strip's window, where the strip's frame may
        // cover it, is reached by scrolling first).
        const Rect box = visibleBox(*e);
        Stage& stage = host_.engine().stage();
        const Rect onScreen = intersection(e->stageBounds(), {0, 0, stage.width(), stage.height()});
        const bool cutByWindow = box.w * box.h < 0.99 * onScreen.w * onScreen.h;
        if (e->name().empty() || !inGame || cutByWindow || box.w < kFingertip || box.h < kFingertip)
            continue;
        auto [it, fresh] = seen.try_emplace(e->name(), false);
        Point p;
        // An element seen for the first time is always tried; of those tried before and not
        // reached, a few each time (the grids cost up to 251 hit tests each).
        if (!it->second && (fresh || tries++ < 4)) it->second = aimOnGrid(e, p);
    }
}

// An element the run itself found a point on counts as reached on this screen.
void Monkey::noteReached(const DisplayObject& element) {
    GameModule* g = host_.game();
    if (g && !element.name().empty()) reachable_[{g->id(), g->screen()}][element.name()] = true;
}

std::string Monkey::unreachableAtEnd() const {
    for (const auto& [where, elements] : reachable_)
        for (const auto& [name, ok] : elements)
            if (!ok)
                return "game " + where.first + " on screen " + where.second +
                       ": the armed element " + name + " was never where a tap could reach it";
    return {};
}

}  // namespace pc
