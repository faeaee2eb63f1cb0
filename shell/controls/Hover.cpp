/*
 * Grows an element under the pointer and takes the growth back at the next pointer-out on the
 * stage. attach gives each element a roll-over listener; when it fires, itemOverFun records the
 * element with its scales and starts a stage watch, which calls outFun once and is then dropped.
 * Scales are kept for one element at a time, the one entered last.
 */
#include "shell/controls/Hover.h"

#include <algorithm>

#include "shell/GameRoot.h"
#include "shell/sound/SoundBank.h"

namespace pc {

Hover::Hover(GameRoot& game, SoundBank& bank, bool togglesGrowMore)
    : game_(game), bank_(bank), togglesGrowMore_(togglesGrowMore) {
    attached_.reserve(8);  // made with the module, not at the screen that attaches the first
}

void Hover::attach(DisplayObject& element) {
    // Cancelled entries go as well as expired ones, or the check below would take a detached
    // element for one that still has its listener.
    attached_.erase(std::remove_if(attached_.begin(), attached_.end(),
                                   [](auto& a) { return a.first.expired() || !a.second->alive(); }),
                    attached_.end());
    for (auto& a : attached_)
        if (a.first.lock().get() == &element) return;  // already has it
    DisplayObject* e = &element;
    HandlePtr h = game_.listen(element, events::rollOver, [this, e](Event&) { itemOverFun(*e); });
    attached_.emplace_back(element.weak_from_this(), h);
}

void Hover::detach(DisplayObject& element) {
    // The entry stays in the list, dead, until the next attach sweeps it out.
    for (auto& a : attached_)
        if (a.first.lock().get() == &element) a.second->cancel();
}

bool Hover::isToggle(const DisplayObject& e) const {
    return e.name() == "snd_mc" || e.name() == "snd_mc1";
}

void Hover::itemOverFun(DisplayObject& element) {
    bank_.rollsound();
    over_ = element.weak_from_this();
    double grow = kGrow + (togglesGrowMore_ && isToggle(element) ? kGrow : 0);
    baseX_ = element.scaleX();
    baseY_ = element.scaleY();
    element.setScaleX(baseX_ + grow);
    element.setScaleY(baseY_ + grow);
    // Read back, not computed, so that shrink's equality test compares with what the element
    // itself reports.
    grownX_ = element.scaleX();
    grownY_ = element.scaleY();
    if (!outWatch_ || !outWatch_->alive())
        outWatch_ = game_.listenStage(events::pointerOut, [this](Event&) { outFun(); });
}

void Hover::shrink(DisplayObject& e, double by) {
    // Untouched since it grew: back to exactly the scale it had; otherwise subtract.
    e.setScaleX(e.scaleX() == grownX_ ? baseX_ : e.scaleX() - by);
    e.setScaleY(e.scaleY() == grownY_ ? baseY_ : e.scaleY() - by);
}

void Hover::outFun() {
    if (auto e = over_.lock()) {
        double by = kGrow + (togglesGrowMore_ && isToggle(*e) ? kGrow : 0);
        shrink(*e, by);
        if (togglesGrowMore_) over_.reset();
        grownX_ = grownY_ = -1e300;  // a second out on a remembered element subtracts
    }
    if (outWatch_) outWatch_->cancel();
    outWatch_.reset();
}

void Hover::forget() {
    over_.reset();
}

}  // namespace pc
