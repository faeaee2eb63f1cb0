#include "shell/toolkit/Rubbing.h"

#include <algorithm>

#include "shell/GameRoot.h"
#include "shell/toolkit/ToolCursor.h"

namespace pc {

bool Rubbing::move(const ToolCursor& cursor, const DisplayObject& target, Clip& fill, Clip* look,
                   int lookCap) {
    if (!cursor.overlaps(target)) return false;
    step(fill, look, lookCap);
    return true;
}

void Rubbing::step(Clip& fill, Clip* look, int lookCap) {
    // The look first: the fill's last-frame cue may end the task and change the screen.
    if (look && look->currentFrame() < std::min(lookCap, look->totalFrames())) look->nextFrame();
    fill.nextFrame();
}

HandlePtr Rubbing::onFilled(GameRoot& game, Clip& fill, std::function<void()> fn) {
    return game.context().own(
        ResourceKind::other,
        fill.addFrameCue(fill.totalFrames(), [fn = std::move(fn)](Clip&) { fn(); }));
}

}  // namespace pc
