#include <gtest/gtest.h>

#include "engine/library/LibraryParser.h"
#include "tools/assetc/DrawingGroups.h"

using namespace pc;

namespace {

// A root whose labels are screens (one stretch starts before any label), a toggle placed on
// all of them, a cursor on one screen holding a nested symbol, a symbol code makes by name
// and a drawing no symbol places.
const char* kLibrary = R"(drawing intro  box 0 0 10 10
drawing bg1    box 0 0 10 10
drawing bg2    box 0 0 10 10
drawing toggle box 0 0 10 10
drawing tool   box 0 0 10 10
drawing inner  box 0 0 10 10
drawing made   box 0 0 10 10
drawing loose  box 0 0 10 10
symbol Toggle
  layer a
    span 1 drawing toggle
end
symbol Inner
  layer a
    span 1 drawing inner
end
symbol Cursor frames=2
  layer a
    span 1 drawing tool
    span 2 instance Inner
end
symbol Made
  layer a
    span 1 drawing made
  layer b
    span 1 drawing bg1
end
symbol Root frames=5
  label title 2
  label play 3
  label again 3
  label end 4
  layer bg
    span 1 drawing intro
    span 2 drawing bg1
    span 3-5 drawing bg2
  layer ui
    span 2-5 instance Toggle
  layer top
    span 3 instance Cursor
end
)";

TEST(DrawingGroups, OwnersAreTheScreensAndSymbolsThatShowEachDrawing) {
    Library lib = parseLibrary(kLibrary);
    auto groups = drawingGroups(lib);
    const std::map<std::string, DrawingGroup> expected{
        {"intro", {"Root"}},
        {"bg1", {"Root:title", "Made"}},
        // "play" and "again" start on the same frame: the later label names the stretch.
        {"bg2", {"Root:again", "Root:end"}},
        {"toggle", {"Root:title", "Root:again", "Root:end", "in Toggle"}},
        {"tool", {"Root:again", "in Cursor"}},
        {"inner", {"Root:again", "in Cursor"}},
        {"made", {"Made"}},
        {"loose", {"file:library.txt"}},
    };
    EXPECT_EQ(groups, expected);
}

}  // namespace
