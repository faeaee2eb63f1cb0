#pragma once
#include "engine/display/DisplayObject.h"
#include "engine/geom/Geometry.h"
#include "engine/render/DrawList.h"

namespace pc {

// Appends what `root` shows to `out`, bottom first: visible elements only, hit areas and
// zero-alpha subtrees skipped, transforms, alphas and colours combined down the tree.
// The root's own transform is ignored; `rootToTarget` maps root coordinates to pixels.
// `betweenTicks` is the fraction (0..1) of the time from the last frame tick to the next: an
// element marked for smooth motion is drawn that far from where the tick began to where it
// is now, its subtree with it. At 1 (the default) every element is drawn where it is.
void buildDrawList(const DisplayObject& root, const Affine& rootToTarget, DrawList& out,
                   double betweenTicks = 1);

}  // namespace pc
