#pragma once
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/display/DisplayObject.h"

namespace pc {

class GameRoot;
class SoundBank;

// Hover enlarge: a button grows by 0.05 in both scales when the pointer rolls over it
// (`itemOverFun`, with the roll-over sound) and shrinks back at the next pointer-out anywhere
// on the screen (`outFun`). In the horse and lion games the sound toggles grow by 0.1 and the
// remembered element is forgotten on the way out.
class Hover {
  public:
    static constexpr double kGrow = 0.05;

    Hover(GameRoot& game, SoundBank& bank, bool togglesGrowMore);

    // Gives the element hover enlarge (a roll-over listener that dies with the element).
    void attach(DisplayObject& element);
    // Takes hover enlarge off an element again.
    void detach(DisplayObject& element);

    void itemOverFun(DisplayObject& element);
    void outFun();
    // Forgets the remembered hovered element (title set-ups).
    void forget();
    // The element enlarged last, or null.
    DisplayObject* overMc() const { return over_.lock().get(); }

  private:
    bool isToggle(const DisplayObject& e) const;
    void shrink(DisplayObject& e, double by);

    GameRoot& game_;
    SoundBank& bank_;
    bool togglesGrowMore_;
    std::weak_ptr<DisplayObject> over_;
    // Scales before and after growing, so that shrinking restores them exactly.
    double baseX_ = 1, baseY_ = 1, grownX_ = 1, grownY_ = 1;
    HandlePtr outWatch_;
    std::vector<std::pair<std::weak_ptr<DisplayObject>, HandlePtr>> attached_;
};

}  // namespace pc
