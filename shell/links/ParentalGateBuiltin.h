#pragma once

namespace pc {

// Stand-in art for the parental gate of a module whose package has none: invisible boxes with
// the same symbol, frames and instance names (and places) as the games' own gate art, the
// words and digits written by code.
const char* builtinGateLibrary();

}  // namespace pc
