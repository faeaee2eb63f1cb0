#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/library/Library.h"
#include "platform/common/Image.h"
#include "platform/common/PackageFile.h"

namespace pc {

// A package turned into what the app uses: the library with every drawing's bounds, mask and
// atlas regions, the atlas pages and the sounds. Pages and sounds stay in the file until used:
// a page's PNG is read (and its checksum checked) when it is decoded, a sound's WAV when asked
// for; one that fails the check is treated as one that does not decode.
class LoadedPackage {
  public:
    struct Page {
        std::string entry;  // "atlas/2x/0.png"
        int width = 0, height = 0;
    };

    // `soundLengthsMs`: each sound's length from its WAV header, 0 when unknown.
    LoadedPackage(std::shared_ptr<const PackageFile> file, std::shared_ptr<Library> library,
                  std::vector<std::vector<Page>> pages,
                  std::map<std::string, double> soundLengthsMs = {});
    LoadedPackage(const LoadedPackage&) = delete;
    LoadedPackage& operator=(const LoadedPackage&) = delete;

    const std::string& name() const { return file_->name(); }
    // The atlas id the registry gave this package's drawings, or -1 when it has none.
    int atlasId() const {
        return library_->drawings.empty() ? -1 : library_->drawings.begin()->second.atlas;
    }
    const Library& library() const { return *library_; }
    // The library kept alive by this package: hand it out as LoadedModule::library.
    static std::shared_ptr<const Library> libraryOf(
        const std::shared_ptr<const LoadedPackage>& pkg) {
        return {pkg, pkg->library_.get()};
    }
    // Atlas scales, in the library's order; regions of a drawing use the same index.
    const std::vector<int>& scales() const { return library_->scales; }
    size_t pageCount(size_t scaleIndex) const {
        return scaleIndex < pages_.size() ? pages_[scaleIndex].size() : 0;
    }
    const Page* pageInfo(size_t scaleIndex, size_t page) const;
    // The decoded page, or null when the indices are out of range or the PNG does not decode
    // (the package's container and headers were checked at load, the pixels only here).
    // Thread-safe; the image lives as long as the package.
    const Image* page(size_t scaleIndex, size_t page) const;
    // Decodes a page without keeping it (for a GPU uploader that holds its own copy), or
    // returns an empty image when the indices are out of range or the PNG does not decode.
    Image decodePage(size_t scaleIndex, size_t page) const;
    // Drops a page kept by page(); a pointer page() gave for it must no longer be used.
    void forget(size_t scaleIndex, size_t page) const;
    // Whether a page has been decoded already (successfully or not), kept or staged.
    bool decoded(size_t scaleIndex, size_t page) const;
    // Decodes a page for an uploader and keeps it only until takeStaged hands it over (any
    // thread; a page staged already is not decoded again).
    void stage(size_t scaleIndex, size_t page) const;
    // Hands over a staged page and forgets it: true when the page was staged, with `out` the
    // pixels or null when the PNG does not decode.
    bool takeStaged(size_t scaleIndex, size_t page, std::shared_ptr<const Image>& out) const;
    // WAV bytes of a library sound, read now; empty when the package has no such sound or
    // its entry fails its checksum. Thread-safe.
    std::string sound(const std::string& name) const;
    // Length in milliseconds of a sound (from its header, read at load), or 0 when unknown.
    double soundLengthMs(const std::string& name) const;
    const PackageFile& file() const { return *file_; }

  private:
    std::shared_ptr<const PackageFile> file_;
    std::shared_ptr<Library> library_;
    std::vector<std::vector<Page>> pages_;
    std::map<std::string, double> soundLengthsMs_;
    mutable std::mutex mutex_;
    mutable std::map<std::pair<size_t, size_t>, std::unique_ptr<Image>> decoded_;  // null: failed
    mutable std::map<std::pair<size_t, size_t>, std::shared_ptr<const Image>> staged_;  // same
};

}  // namespace pc
