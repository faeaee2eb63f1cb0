#pragma once
#include <memory>
#include <optional>
#include <string>

#include "shell/toolkit/KeptLookup.h"

namespace pc {

class Clip;
class DisplayObject;
class GameRoot;

// The tool in hand (`dragMc`): one frame per tool, frame 1 for an empty hand, a hit-area
// child (`hitMc` or `hit`) on every frame. While it follows, its origin sits on the pointer;
// it takes no taps, so the pointer always reaches what lies under it. The system pointer is
// hidden while a tool is in hand and shown on release.
class ToolCursor {
  public:
    // parkX: where release puts the cursor (beyond the playfield); none leaves it in place.
    ToolCursor(GameRoot& game, Clip& dragMc, std::string hitName, std::optional<double> parkX);

    Clip* clip() const;
    // The hit-area child of the frame shown, or null (a miss is counted as a failed lookup).
    DisplayObject* hit() const;
    // Whether the frame shown has a hit-area child (a miss is not counted).
    bool hasHit() const;
    int frame() const;
    // Whether a tool is in hand (a frame other than 1).
    bool holding() const;

    // Shows the tool's frame, follows the pointer and hides the system pointer.
    void pickUp(int toolFrame);
    // Empty hand: frame 1, stops following and parks (when it parks), shows the system pointer.
    void release();
    // Origin on the pointer from now on (and at once).
    void follow();
    void stopFollowing();
    void park();
    void showPointer();
    void hidePointer();
    // Whether the hit child's box overlaps the target's box.
    bool overlaps(const DisplayObject& target) const;

  private:
    GameRoot& game_;
    // The clip, and whether it still lives (asked without taking a reference).
    Clip* raw_;
    std::weak_ptr<DisplayObject> clip_;
    std::string hitName_;
    std::optional<double> parkX_;
    // The hit child as last found: overlap checks ask for it several times a move.
    mutable KeptLookup<DisplayObject> hit_;
};

}  // namespace pc
