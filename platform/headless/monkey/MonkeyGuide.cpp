// The monkey's goal-directed events: one step each as a child who follows the hints plays
// it, and the rarer screenshots and resizes.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/module/GameModule.h"
#include "platform/headless/monkey/Monkey.h"
#include "platform/headless/runner/RunnerHost.h"

namespace pc {

namespace {

double round2(double v) {
    return std::round(v * 100) / 100;
}

bool contains(const std::string& name, const char* part) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(part) != std::string::npos;
}

// Buttons a child following the hints leaves alone: the way back to the level map, the
// sound toggles and the links out (they would undo the play or do nothing for it).
bool sideButton(const DisplayObject& e) {
    const std::string& n = e.name();
    return contains(n, "menu") || n.rfind("snd_mc", 0) == 0 || contains(n, "moregames") ||
           contains(n, "link");
}

bool insideHintArrow(const DisplayObject* e) {
    for (const DisplayObject* o = e->parent(); o; o = o->parent())
        if (contains(o->name(), "arrow")) return true;
    return false;
}

// Screen sizes a window is dragged to now and then (the runner lays everything out again).
const char* const kSizes[] = {"800x480", "1024x600", "1280x720", "640x400", "960x540"};

}  // namespace

// A small thing drawn on the screen, away from the side buttons: of a few picked at random
// the smallest, a clip moved on from its first frame (a mark shown) counting as smaller.
DisplayObject* Monkey::smallThing() {
    auto drawn = drawnElements();
    std::erase_if(drawn, [](const DisplayObject* e) {
        for (; e; e = e->parent())
            if (sideButton(*e)) return true;
        return false;
    });
    DisplayObject* best = nullptr;
    double bestScore = 0;
    for (int k = 0; k < 4 && !drawn.empty(); ++k) {
        DisplayObject* e =
            drawn[static_cast<size_t>(between(0, static_cast<std::int64_t>(drawn.size()) - 1))];
        Rect b = visibleBox(*e);
        auto* clip = dynamic_cast<Clip*>(e);
        double score = b.w * b.h * (clip && clip->currentFrame() > 1 ? 0.3 : 1);
        if (!best || score < bestScore) best = e, bestScore = score;
    }
    return best;
}

// The middle of what shows of a place to bring things to: a drop target need not be what a
// tap there hits (it may lie under the animal).
bool Monkey::placeOf(const DisplayObject* target, Point& out) {
    Rect b = visibleBox(*target);
    if (b.empty()) return false;
    out = {round2(b.x + b.w / 2), round2(b.y + b.h / 2)};
    return true;
}

// Whether a tap at `p` would land on a side button (inside whatever was aimed at).
bool Monkey::hitsSide(Point p) {
    for (const DisplayObject* o = host_.engine().stage().hitTarget(p); o; o = o->parent())
        if (sideButton(*o)) return true;
    return false;
}

// Where the hints point: the hot spots of the hint arrows now showing (their children named
// hit...), else the arrows themselves, which sit at what they point at.
std::vector<DisplayObject*> Monkey::hintTargets() {
    std::vector<DisplayObject*> out;
    GameModule* g = host_.game();
    if (!g || !g->root()) return out;
    Stage& stage = host_.engine().stage();
    Rect screen{0, 0, stage.width(), stage.height()};
    std::vector<DisplayObject*> todo{g->root().get()};
    while (!todo.empty()) {
        DisplayObject* o = todo.back();
        todo.pop_back();
        if (!o->visible()) continue;
        auto* clip = dynamic_cast<Clip*>(o);
        if (clip && contains(o->name(), "arrow") && clip->currentFrame() > 1) {
            std::vector<DisplayObject*> spots;
            for (const auto& child : clip->children())
                if (child->visible() && child->name().rfind("hit", 0) == 0 &&
                    child->stageBounds().intersects(screen))
                    spots.push_back(child.get());
            if (spots.empty() && o->stageBounds().intersects(screen)) spots.push_back(o);
            out.insert(out.end(), spots.begin(), spots.end());
            continue;
        }
        if (auto* c = dynamic_cast<Container*>(o))
            for (const auto& child : c->children()) todo.push_back(child.get());
    }
    return out;
}

void Monkey::answerDialogFor(const DisplayObject& button) {
    const std::string& n = button.name();
    const double r = chance();
    if (n == "saveBut") {
        if (r < 0.15 || probes_.scratchFolder.empty())
            send(r < 0.08 ? "dialog save cancel" : "dialog save /dev/null/picture.jpg");
        else
            send("dialog save " + probes_.scratchFolder + "/picture" +
                 std::to_string(saves_++ % 3) + ".jpg");
    } else if (n == "printBut") {
        send(r < 0.1   ? "dialog print cancel"
             : r < 0.2 ? "dialog print 14400x1"
                       : "dialog print 576x720");
    }
}

// Down on `from`, over to the target, rubbing across it for a while, and up there.
void Monkey::carry(Point from, DisplayObject* target) {
    Stage& stage = host_.engine().stage();
    Rect b = target->stageBounds();
    double l = std::max(b.x, 0.0), t = std::max(b.y, 0.0);
    double r = std::min(b.right(), stage.width()), bt = std::min(b.bottom(), stage.height());
    Rect box{l, t, std::max(r - l, 1.0), std::max(bt - t, 1.0)};
    Point to{round2(box.x + box.w / 2), round2(box.y + box.h / 2)};
    send("down " + coord(from));
    down_ = true;
    for (int i = 1; i <= 3; ++i) {
        double f = i / 4.0;
        send("move " +
             coord({round2(from.x + (to.x - from.x) * f), round2(from.y + (to.y - from.y) * f)}));
    }
    send("move " + coord(to));
    // A carried tool follows the pointer at the frame ticks: give it a few on the way.
    send("wait 120");
    const int rubs =
        chance() < 0.4 ? static_cast<int>(between(0, 3)) : static_cast<int>(between(8, 60));
    for (int i = 0; i < rubs; ++i) {
        send("move " + coord({round2(box.x + box.w * (0.25 + 0.5 * chance())),
                              round2(box.y + box.h * (0.25 + 0.5 * chance()))}));
        if (i % 3 == 2) send("wait 42");
    }
    send("move " + coord(to));
    send("wait 84");
    send("up " + coord(to));
    down_ = false;
}

void Monkey::guidedEvent() {
    // Something in hand (the tool cursor `dragMc` shows a tool): it goes where the arrow
    // points, before anything else is taken.
    auto targets = hintTargets();
    GameModule* g = host_.game();
    auto* cursor = g && g->root() ? g->root()->findDescendantAs<Clip>("dragMc") : nullptr;
    if (cursor && cursor->visible() && cursor->currentFrame() > 1 && chance() < 0.85) {
        // Mostly where the arrow points; else onto a small mark on the screen (some tools
        // go on marks the arrow does not point at).
        DisplayObject* t = !targets.empty() && chance() < 0.6
                               ? targets[static_cast<size_t>(
                                     between(0, static_cast<std::int64_t>(targets.size()) - 1))]
                               : smallThing();
        Point p;
        if (t && placeOf(t, p) && !hitsSide(p)) carry(p, t);
        send("wait " + std::to_string(between(150, 1800)));
        return;
    }
    auto armed = armedElements();
    std::vector<DisplayObject*> offered, side, spots;
    for (DisplayObject* e : armed) {
        if (insideHintArrow(e))
            spots.push_back(e);  // a place to bring things to, or to tap
        else
            (sideButton(*e) ? side : offered).push_back(e);
    }
    // A hot spot the arrow offers for a tap.
    Point spot;
    if (!spots.empty() && chance() < 0.4 &&
        aimAt(spots[static_cast<size_t>(between(0, static_cast<std::int64_t>(spots.size()) - 1))],
              spot)) {
        send("tap " + coord(spot));
        down_ = false;
        send("wait " + std::to_string(between(150, 1800)));
        return;
    }
    // Side buttons (the map, the sound) are left to the random events: a child following
    // the hints stays with the activity.
    (void)side;
    Aim aim;
    for (int tries = 0; tries < 4 && !offered.empty() && !aim.element; ++tries) {
        auto k = static_cast<size_t>(between(0, static_cast<std::int64_t>(offered.size()) - 1));
        // Saving and printing draw the whole picture: now and then, not at every visit.
        const bool picture = offered[k]->name() == "saveBut" || offered[k]->name() == "printBut";
        if ((!picture || chance() < 0.2) && aimAt(offered[k], aim.point) && !hitsSide(aim.point))
            aim.element = offered[k];
        else
            offered.erase(offered.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (!aim.element && !targets.empty() && chance() < 0.7) {
        // Nothing to take, yet the arrow points somewhere: what is in hand goes there (a
        // press, some rubbing and a lift on the spot).
        DisplayObject* t =
            targets[static_cast<size_t>(between(0, static_cast<std::int64_t>(targets.size()) - 1))];
        Point p;
        if (placeOf(t, p) && !hitsSide(p)) carry(p, t);
    } else if (!aim.element && chance() < 0.6) {
        // Nothing offered: the child pokes at something small on the screen (the marks a
        // tool in hand works on, the parts of the animal).
        DisplayObject* small = smallThing();
        Point p;
        if (small && aimAt(small, p) && !hitsSide(p)) {
            if (chance() < 0.7) {
                send("tap " + coord(p));
                down_ = false;
            } else {
                carry(p, small);
            }
        }
    } else if (aim.element) {
        if (!targets.empty() && chance() < 0.85) {
            carry(aim.point, targets[static_cast<size_t>(
                                 between(0, static_cast<std::int64_t>(targets.size()) - 1))]);
        } else if (chance() < 0.25) {
            // No hint: dress-ups take their pieces to the model; any drawn element will do.
            auto drawn = drawnElements();
            if (drawn.empty())
                send("tap " + coord(aim.point));
            else
                carry(aim.point, drawn[static_cast<size_t>(
                                     between(0, static_cast<std::int64_t>(drawn.size()) - 1))]);
        } else {
            answerDialogFor(*aim.element);
            send("tap " + coord(aim.point));
            down_ = false;
        }
    }
    // Then watch what it does, as a child does.
    send("wait " + std::to_string(between(150, 1800)));
}

void Monkey::shotEvent() {
    if (probes_.scratchFolder.empty()) return waitEvent();
    ++shots_;
    send("shot " + probes_.scratchFolder + "/screen.png");
}

void Monkey::resizeEvent() {
    send(std::string("resize ") +
         kSizes[between(0, static_cast<std::int64_t>(std::size(kSizes)) - 1)]);
}

}  // namespace pc
