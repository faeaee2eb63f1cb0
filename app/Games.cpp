#include "app/AppRuntime.h"

namespace pc {

// The games join here as they are built; a package whose game is not registered is a load
// error in the host (empty playfield, the back button still works).
void registerGames(ModuleRegistry&) {}

}  // namespace pc
