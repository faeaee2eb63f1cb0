#include "shell/toolkit/CornerControls.h"

#include <algorithm>

#include "shell/GameRoot.h"

namespace pc {

void cornerControls(GameRoot& game, Clip* cursor, const std::string& hitName,
                    const std::vector<std::string>& controls,
                    const std::vector<int>& noToolFrames) {
    if (!cursor) return;
    auto* hit = game.findIn<DisplayObject>(cursor, hitName);
    if (!hit) return;
    bool over = false;
    for (auto& name : controls)
        if (auto* c = game.find<DisplayObject>(name); c && hit->overlaps(*c)) over = true;
    if (over) {
        cursor->setVisible(false);
        game.ports().system.setPointerVisible(true);
    } else if (std::find(noToolFrames.begin(), noToolFrames.end(), cursor->currentFrame()) ==
               noToolFrames.end()) {
        cursor->setVisible(true);
        game.ports().system.setPointerVisible(false);
    }
}

}  // namespace pc
