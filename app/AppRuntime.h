#pragma once
#include <memory>
#include <string>

#include "app/PackageShelf.h"
#include "engine/core/Engine.h"
#include "engine/module/GameModule.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/common/ThreadedLoader.h"

namespace pc {

// What the window and the runner share: the engine, the package loader and the game code.
struct AppRuntime {
    AppRuntime(double width, double height, std::uint64_t seed, const std::string& packageDir,
               ThreadedLoader::Mode mode);

    Engine engine;
    AtlasRegistry atlases;
    ThreadedLoader loader;
    PackageShelf packages;
    ModuleRegistry modules;
    std::shared_ptr<const LoadedPackage> launcherPackage;  // null when it could not be read
    std::string launcherError;                             // why, when it could not
    // The launcher's library, or an empty one when its package is missing.
    std::shared_ptr<const Library> launcherLibrary() const;

    // The compiled packages' folder: `configured` when given, else $PETCARE_PACKAGES, else the
    // first holding launcher.pkg of ../packages and packages beside the program (a build tree)
    // and ../share/petcare (installed); else ../packages.
    static std::string findPackageDir(const std::string& configured);
};

// Adds every game this build has to the registry.
void registerGames(ModuleRegistry& registry);

}  // namespace pc
