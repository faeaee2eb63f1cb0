#pragma once
#include <string>
#include <vector>

namespace pc {

class Clip;
class GameRoot;

// Keeps the corner controls usable with a tool in hand: when the cursor's hit child overlaps
// any of `controls` the cursor is hidden and the system pointer shown; otherwise, when the
// cursor shows a tool (a frame not in `noToolFrames`), the cursor is shown and the pointer
// hidden; else nothing changes.
void cornerControls(GameRoot& game, Clip* cursor, const std::string& hitName,
                    const std::vector<std::string>& controls, const std::vector<int>& noToolFrames);

}  // namespace pc
