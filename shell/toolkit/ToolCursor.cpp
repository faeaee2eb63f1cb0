/*
 * Keeps one clip on the pointer as the tool in hand; the clip's current frame is the only record
 * of which tool that is. Methods that need the clip ask clip() first and do nothing, or give a
 * default, once it is gone. pickUp and release change frame, drag and system pointer together.
 */
#include "shell/toolkit/ToolCursor.h"

#include "shell/GameRoot.h"

namespace pc {

ToolCursor::ToolCursor(GameRoot& game, Clip& dragMc, std::string hitName,
                       std::optional<double> parkX)
    : game_(game),
      raw_(&dragMc),
      clip_(dragMc.weak_from_this()),
      hitName_(std::move(hitName)),
      parkX_(parkX) {
    dragMc.setTakesTaps(false);
    dragMc.setTapsOnParts(true);
}

// Runs several times on every pointer move: whether the clip lives, without locking it.
Clip* ToolCursor::clip() const {
    return clip_.expired() ? nullptr : raw_;
}

DisplayObject* ToolCursor::hit() const {
    Clip* c = clip();
    if (!c) return nullptr;
    DisplayObject* h = hit_.get([&] { return c->findDescendant(hitName_); });
    if (!h) game_.noteLookupFailure();  // counted as GameRoot::findIn counts a miss
    return h;
}

bool ToolCursor::hasHit() const {
    Clip* c = clip();
    return c && hit_.get([&] { return c->findDescendant(hitName_); });
}

int ToolCursor::frame() const {
    Clip* c = clip();
    // A clip that is gone reads as frame 1, so holding() is false for it.
    return c ? c->currentFrame() : 1;
}

bool ToolCursor::holding() const {
    return frame() != 1;
}

void ToolCursor::pickUp(int toolFrame) {
    Clip* c = clip();
    if (!c) return;
    c->gotoAndStop(toolFrame);
    c->setVisible(true);
    follow();
    hidePointer();
}

void ToolCursor::release() {
    Clip* c = clip();
    if (c) c->gotoAndStop(1);
    // Without a park position the drag goes on, with the clip at frame 1.
    if (parkX_) {
        stopFollowing();
        park();
    }
    // Reached even when the clip is gone, so the system pointer does not stay hidden.
    showPointer();
}

void ToolCursor::follow() {
    Clip* c = clip();
    if (!c) return;
    Stage& stage = game_.stage();
    stage.startDrag(*c);
    Point p = stage.pointer();
    // x and y count in the parent's coordinates: under an unscaled parent at x 100, a pointer at
    // 130 gives 30.
    if (Container* parent = c->parent()) p = parent->globalToLocal(p);
    c->setX(p.x);
    c->setY(p.y);
}

void ToolCursor::stopFollowing() {
    Clip* c = clip();
    // A drag that now belongs to another clip is left running.
    if (c && game_.stage().dragged() == c) game_.stage().stopDrag();
}

void ToolCursor::park() {
    Clip* c = clip();
    if (c && parkX_) c->setX(*parkX_);
}

void ToolCursor::showPointer() {
    game_.ports().system.setPointerVisible(true);
}
void ToolCursor::hidePointer() {
    game_.ports().system.setPointerVisible(false);
}

bool ToolCursor::overlaps(const DisplayObject& target) const {
    DisplayObject* h = hit();
    return h && h->overlaps(target);
}

}  // namespace pc
