#pragma once
#include <string>
#include <vector>

#include "bench/BenchTable.h"

namespace pc::bench {

// Plays every runner scenario under SOURCE/tests/games headless and, for each screen (a game's
// root label, or the launcher with no game), finds the atlas pages its frames draw at 2x. The
// rows give megabytes of those pages as a 1280 x 720 window holds them (shrunk to 1.55 px a
// unit): per screen, the game's pages and the launcher's drawn over it; per game, the busiest
// screen against the budget.
std::vector<Row> pageUseRows(const std::string& packages, const std::string& sourceDir);

}  // namespace pc::bench
