#pragma once
#include <map>
#include <memory>
#include <mutex>

#include "platform/common/LoadedPackage.h"

namespace pc {

// Maps the atlas id stored in each loaded Drawing to its package, so that a renderer can find
// the pixels. Holds packages weakly: a package lives as long as its library is in use.
class AtlasRegistry {
  public:
    // Registers a package and returns its new atlas id (ids are never reused).
    int add(const std::shared_ptr<const LoadedPackage>& pkg);
    // The package of an atlas id, or null when unknown or no longer alive.
    std::shared_ptr<const LoadedPackage> find(int atlas) const;
    // The package that owns a library (for its sounds), or null.
    std::shared_ptr<const LoadedPackage> findLibrary(const Library* library) const;

  private:
    mutable std::mutex mutex_;
    int next_ = 1;
    mutable std::map<int, std::weak_ptr<const LoadedPackage>> packages_;
};

}  // namespace pc
