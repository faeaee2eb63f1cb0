#include "shell/toolkit/Rubbing.h"

#include <algorithm>

#include "shell/GameRoot.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

bool Rubbing::move(const ToolCursor& cursor, const DisplayObject& target, Clip& fill, Clip* look,
                   int lookCap) {
    if (!cursor.overlaps(target)) return false;
    // The look first: the fill's last-frame cue may end the task and change the screen.
    if (look && look->currentFrame() < std::min(lookCap, look->totalFrames())) look->nextFrame();
    fill.nextFrame();
    return true;
}

HandlePtr Rubbing::onFilled(GameRoot& game, Clip& fill, std::function<void()> fn) {
    return game.context().own(
        ResourceKind::other,
        fill.addFrameCue(fill.totalFrames(), [fn = std::move(fn)](Clip&) { fn(); }));
}

}  // namespace pc
