#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/ports/LoaderPort.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/common/LoadedPackage.h"

namespace pc {

// A loader that remembers the packages it delivered by name, so the sound port can find a
// package's sounds from the name a game plays them under.
class PackageShelf : public LoaderPort {
  public:
    PackageShelf(LoaderPort& inner, AtlasRegistry& registry) : inner_(inner), registry_(registry) {}

    HandlePtr loadModule(const std::string& id, LoadCallbacks<LoadedModule> cb) override;
    HandlePtr loadPicture(const std::string& address, LoadCallbacks<LoadedPicture> cb) override;
    LoadProgress appProgress() const override { return inner_.appProgress(); }
    void poll() override { inner_.poll(); }

    // Registers a package loaded outside the loader (the launcher's own).
    void keep(const std::shared_ptr<const LoadedPackage>& pkg);
    // WAV bytes of a sound of a live package, read from its file now, or empty.
    std::string sound(const std::string& package, const std::string& name) const;
    // Length in milliseconds of a sound, or 0 when unknown.
    double soundLengthMs(const std::string& package, const std::string& name) const;

  private:
    void remember(const std::shared_ptr<const Library>& library);
    std::shared_ptr<const LoadedPackage> live(const std::string& package) const;
    LoaderPort& inner_;
    AtlasRegistry& registry_;
    std::map<std::string, std::weak_ptr<const LoadedPackage>> byName_;
};

}  // namespace pc
