#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/geom/Geometry.h"

namespace pc {

class Clip;
class DisplayObject;
class GameRoot;

// What one screen keeps usable: the corner controls' names and the cursor frames that show
// no tool. Games keep these in static tables.
struct CornerSet {
    std::span<const char* const> controls;
    std::span<const int> noToolFrames;
};

// Keeps the corner controls usable with a tool in hand: when the cursor's hit child overlaps
// any of the set's controls the cursor is hidden and the system pointer shown; otherwise,
// when the cursor shows a tool (a frame not in the set's no-tool frames), the cursor is shown
// and the pointer hidden; else nothing changes.
//
// Runs on every pointer move: the named elements are looked up again only when the display
// tree changed (or the set did), and the hit child's box is worked out once per move.
class CornerControls {
  public:
    CornerControls(GameRoot& game, const char* cursorName, const char* hitName);

    void update(const CornerSet& set);
    // The same, for a caller that has just worked out the stage box of the cursor's hit child
    // (and moved nothing since): used when `hit` is the child the controls look at.
    void update(const CornerSet& set, const DisplayObject& hit, const Rect& hitBox);

  private:
    void resolve(const CornerSet& set);
    void apply(const CornerSet& set, const Rect& hitBox);

    GameRoot& game_;
    const char* cursorName_;
    std::string hitName_;
    // What the last look-up found, for the names version and set it was made with.
    std::uint64_t version_ = 0;
    const char* const* setKey_ = nullptr;
    bool resolved_ = false;
    Clip* cursor_ = nullptr;
    DisplayObject* hit_ = nullptr;
    std::vector<DisplayObject*> controls_;  // null where a control is missing
};

}  // namespace pc
