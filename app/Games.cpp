#include "app/AppRuntime.h"
#include "games/horse/HorseGame.h"
#include "games/lion/LionGame.h"
#include "games/puppy/PuppyGame.h"

namespace pc {

// The games join here as they are built; a package whose game is not registered is a load
// error in the host (empty playfield, the back button still works).
void registerGames(ModuleRegistry& registry) {
    registry.add("lion", [](ModuleEnv env) { return std::make_unique<LionGame>(std::move(env)); });
    registry.add("horse",
                 [](ModuleEnv env) { return std::make_unique<HorseGame>(std::move(env)); });
    registry.add("puppy",
                 [](ModuleEnv env) { return std::make_unique<PuppyGame>(std::move(env)); });
}

}  // namespace pc
