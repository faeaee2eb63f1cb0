#pragma once
#include <memory>
#include <string>

#include "platform/common/AtlasRegistry.h"
#include "platform/common/LoadedPackage.h"
#include "platform/common/PackageFile.h"

namespace pc {

// Turns a validated container into a LoadedPackage: parses library.txt, fills every drawing
// from drawings.txt and masks.bin, checks the atlas pages' headers and the sounds' presence.
// Pixels are not decoded here (see LoadedPackage::page).
class PackageLoader {
  public:
    // Throws PackageError on any fault; nothing partly built escapes. With a registry, every
    // drawing gets the package's atlas id.
    static std::shared_ptr<const LoadedPackage> load(std::shared_ptr<const PackageFile> file,
                                                     AtlasRegistry* registry = nullptr);
    // Throws PackageError unless the package names itself `id` (its library's package line):
    // a package copied over another's file must not run as that game.
    static void checkId(const LoadedPackage& package, const std::string& id);
    static std::shared_ptr<const LoadedPackage> loadPath(const std::string& path,
                                                         AtlasRegistry* registry = nullptr);
};

}  // namespace pc
