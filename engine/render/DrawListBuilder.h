#pragma once
#include "engine/display/DisplayObject.h"
#include "engine/geom/Geometry.h"
#include "engine/render/DrawList.h"

namespace pc {

// Appends what `root` shows to `out`, bottom first: visible elements only, hit areas and
// zero-alpha subtrees skipped, transforms, alphas and colours combined down the tree.
// The root's own transform is ignored; `rootToTarget` maps root coordinates to pixels.
void buildDrawList(const DisplayObject& root, const Affine& rootToTarget, DrawList& out);

}  // namespace pc
