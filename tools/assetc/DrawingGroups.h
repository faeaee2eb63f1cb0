#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/library/Library.h"

namespace pc {

// Who shows a drawing, so that the atlas packs drawings used together on the same pages.
// A screen is a labelled stretch of frames of a top-level symbol (one no symbol places, such
// as a game's root); a drawing belongs to every screen from whose frames it is reachable
// through placed instances (all frames of a placed symbol count). Drawings of top-level
// symbols without labels (made by code by name) belong to that symbol; drawings no symbol
// places belong to their library file. A drawing's group is the set of its owners.
using DrawingGroup = std::set<std::string>;

std::map<std::string, DrawingGroup> drawingGroups(const Library& lib);

}  // namespace pc
