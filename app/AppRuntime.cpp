/*
 * Sets up what the window and the runner share and finds the folder the packages are read from.
 * The constructor loads the launcher package, hands it to the shelf and the loader, and hooks
 * package polling to the engine's ticks, so loads complete only while the engine is advanced.
 */
#include "app/AppRuntime.h"

#include <unistd.h>

#include <filesystem>

#include "platform/common/PackageError.h"
#include "platform/common/PackageLoader.h"

namespace pc {

AppRuntime::AppRuntime(double width, double height, std::uint64_t seed,
                       const std::string& packageDir, ThreadedLoader::Mode mode)
    : engine(width, height, seed), loader(packageDir, atlases, mode), packages(loader, atlases) {
    registerGames(modules);
    // A failed load does not leave the constructor: callers must test launcherPackage before
    // relying on it.
    try {
        launcherPackage = PackageLoader::loadPath(packageDir + "/launcher.pkg", &atlases);
        packages.keep(launcherPackage);
        loader.useLauncher(launcherPackage);  // pictures come from it: read once
    } catch (const std::exception& e) {
        launcherError = e.what();
    }
    // Loads complete on frame ticks, in turn with everything else.
    engine.scheduler().onTick([this] { packages.poll(); });
}

std::shared_ptr<const Library> AppRuntime::launcherLibrary() const {
    if (launcherPackage) return LoadedPackage::libraryOf(launcherPackage);
    return std::make_shared<const Library>();
}

std::string AppRuntime::findPackageDir(const std::string& configured) {
    if (!configured.empty()) return configured;
    if (const char* env = std::getenv("PETCARE_PACKAGES"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /b/bin/petcare the folders tried are /b/packages, /b/bin/packages and
        // /b/share/petcare.
        auto beside = exe.parent_path().parent_path() / "packages";
        if (std::filesystem::exists(beside / "launcher.pkg", ec)) return beside.string();
        auto own = exe.parent_path() / "packages";
        if (std::filesystem::exists(own / "launcher.pkg", ec)) return own.string();
        auto installed = exe.parent_path().parent_path() / "share" / "petcare";
        if (std::filesystem::exists(installed / "launcher.pkg", ec)) return installed.string();
        return beside.string();
    }
    // Reached when the program's own path cannot be read; relative to the working directory.
    return "packages";
}

}  // namespace pc
