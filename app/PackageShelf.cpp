/*
 * Passes load requests to an inner loader and notes each delivered module's package under its
 * name, so that sounds can be looked up later by package name. The notes are weak pointers: the
 * shelf keeps no package alive, and a lookup for one that has been freed gives an empty result.
 */
#include "app/PackageShelf.h"

#include "platform/common/ThreadedLoader.h"

namespace pc {

void PackageShelf::remember(const std::shared_ptr<const Library>& library) {
    if (auto pkg = ThreadedLoader::packageOf(library, registry_))
        byName_[pkg->library().packageName.empty() ? pkg->name() : pkg->library().packageName] =
            pkg;
}

// The caller must hold on to the package, since only a weak pointer is stored. A later package of
// the same name replaces the entry.
void PackageShelf::keep(const std::shared_ptr<const LoadedPackage>& pkg) {
    if (pkg)
        byName_[pkg->library().packageName.empty() ? pkg->name() : pkg->library().packageName] =
            pkg;
}

HandlePtr PackageShelf::loadModule(const std::string& id, LoadCallbacks<LoadedModule> cb) {
    auto complete = std::move(cb.complete);
    cb.complete = [this, complete](const LoadedModule& m) {
        // Runs before the caller's callback, so a game can find its sounds as soon as it hears
        // that it is loaded. The lambda holds `this`, so the shelf must outlive pending loads.
        remember(m.library);
        if (complete) complete(m);
    };
    return inner_.loadModule(id, std::move(cb));
}

HandlePtr PackageShelf::loadPicture(const std::string& address, LoadCallbacks<LoadedPicture> cb) {
    return inner_.loadPicture(address, std::move(cb));
}

std::shared_ptr<const LoadedPackage> PackageShelf::live(const std::string& package) const {
    auto it = byName_.find(package);
    return it == byName_.end() ? nullptr : it->second.lock();
}

std::string PackageShelf::sound(const std::string& package, const std::string& name) const {
    auto pkg = live(package);
    return pkg ? pkg->sound(name) : std::string{};
}

double PackageShelf::soundLengthMs(const std::string& package, const std::string& name) const {
    auto pkg = live(package);
    return pkg ? pkg->soundLengthMs(name) : 0;
}

}  // namespace pc
