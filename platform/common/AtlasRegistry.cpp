/*
 * Hands out atlas ids and looks packages up by id or by library, with one mutex guarding the map
 * and the counter.
 */
#include "platform/common/AtlasRegistry.h"

namespace pc {

int AtlasRegistry::add(const std::shared_ptr<const LoadedPackage>& pkg) {
    std::lock_guard lock(mutex_);
    // Forget packages that have gone, so the map does not grow with every reload.
    for (auto it = packages_.begin(); it != packages_.end();)
        it = it->second.expired() ? packages_.erase(it) : std::next(it);
    int id = next_++;
    packages_[id] = pkg;
    return id;
}

// The result is an owning pointer, so the package stays alive for the caller after the mutex is
// released.
std::shared_ptr<const LoadedPackage> AtlasRegistry::find(int atlas) const {
    std::lock_guard lock(mutex_);
    auto it = packages_.find(atlas);
    return it == packages_.end() ? nullptr : it->second.lock();
}

// Compares library addresses, not contents, in a linear search.
std::shared_ptr<const LoadedPackage> AtlasRegistry::findLibrary(const Library* library) const {
    std::lock_guard lock(mutex_);
    for (auto& [id, weak] : packages_)
        if (auto pkg = weak.lock(); pkg && &pkg->library() == library) return pkg;
    return nullptr;
}

}  // namespace pc
