/*
 * Chooses between the game's cursor clip and the system pointer as the pointer moves. Both update
 * calls first refresh the kept elements if the names version or the set has changed, then apply
 * tests the controls against the hit box. The kept raw pointers are used only after that check.
 */
#include "shell/toolkit/CornerControls.h"

#include <algorithm>

#include "shell/GameRoot.h"

namespace pc {

CornerControls::CornerControls(GameRoot& game, const char* cursorName, const char* hitName)
    : game_(game), cursorName_(cursorName), hitName_(hitName) {}

void CornerControls::resolve(const CornerSet& set) {
    version_ = DisplayObject::namesVersion();
    // A set is recognised by the address of its names array, so that array must stay in place with
    // the same contents.
    setKey_ = set.controls.data();
    resolved_ = true;
    cursor_ = game_.lookup<Clip>(cursorName_);
    hit_ = nullptr;
    controls_.clear();
    if (!cursor_) return;
    hit_ = cursor_->findDescendantAs<DisplayObject>(hitName_);
    if (!hit_) return;
    for (const char* name : set.controls) controls_.push_back(game_.lookup<DisplayObject>(name));
}

void CornerControls::update(const CornerSet& set) {
    if (!resolved_ || version_ != DisplayObject::namesVersion() || setKey_ != set.controls.data())
        resolve(set);
    if (!cursor_) return;
    // Misses count as game look-ups did when they were made on each move.
    if (!hit_) {
        game_.noteLookupFailure();
        return;
    }
    apply(set, hit_->stageBounds());
}

void CornerControls::update(const CornerSet& set, const DisplayObject& hit, const Rect& hitBox) {
    if (!resolved_ || version_ != DisplayObject::namesVersion() || setKey_ != set.controls.data())
        resolve(set);
    // With another hit child the given box does not fit, so the plain update measures the right
    // one.
    if (cursor_ && hit_ == &hit)
        apply(set, hitBox);
    else
        update(set);
}

void CornerControls::apply(const CornerSet& set, const Rect& hitBox) {
    bool over = false;
    // Runs on after an overlap so that each missing control is still counted, while further boxes
    // are not worked out.
    for (DisplayObject* c : controls_) {
        if (!c)
            game_.noteLookupFailure();
        else if (!over && hitBox.intersects(c->stageBounds()))
            over = true;
    }
    if (over) {
        cursor_->setVisible(false);
        game_.ports().system.setPointerVisible(true);
    } else if (std::find(set.noToolFrames.begin(), set.noToolFrames.end(),
                         cursor_->currentFrame()) == set.noToolFrames.end()) {
        cursor_->setVisible(true);
        game_.ports().system.setPointerVisible(false);
    }
}

}  // namespace pc
