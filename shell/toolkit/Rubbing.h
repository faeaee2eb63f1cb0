#pragma once
#include <functional>

#include "engine/core/Handle.h"

namespace pc {

class Clip;
class DisplayObject;
class GameRoot;
class ToolCursor;

// Rubbing a tool over a target fills a progress bar: every pointer move while the cursor's
// hit area overlaps the target steps the fill clip and the treated look on by one frame. The
// fill's own cue on its last frame ends the task, so a fill of N frames needs N - 1 moves.
class Rubbing {
  public:
    // One pointer move. `look` (may be null) stops at frame `lookCap`. True when it counted.
    static bool move(const ToolCursor& cursor, const DisplayObject& target, Clip& fill, Clip* look,
                     int lookCap);
    // The steps of a move that counts, for a caller that has just found the overlap (and
    // changed nothing since): the look, then the fill.
    static void step(Clip& fill, Clip* look, int lookCap);
    // Runs fn when the fill reaches its last frame; the cue dies with the fill clip.
    static HandlePtr onFilled(GameRoot& game, Clip& fill, std::function<void()> fn);
};

}  // namespace pc
