/*
 * Hands out a loaded package's atlas pages and sounds, reading them from the container only when
 * asked. decodePage does the reading and decoding; page() keeps its result until forget(), while
 * stage() keeps one only until takeStaged() moves it to the caller. Both stores are keyed by scale
 * index and page, record a failed page as null, and are guarded by the same mutex.
 */
#include "platform/common/LoadedPackage.h"

#include "platform/common/PngCodec.h"

namespace pc {

LoadedPackage::LoadedPackage(std::shared_ptr<const PackageFile> file,
                             std::shared_ptr<Library> library, std::vector<std::vector<Page>> pages,
                             std::map<std::string, double> soundLengthsMs)
    : file_(std::move(file)),
      library_(std::move(library)),
      pages_(std::move(pages)),
      soundLengthsMs_(std::move(soundLengthsMs)) {}

const LoadedPackage::Page* LoadedPackage::pageInfo(size_t scaleIndex, size_t page) const {
    if (scaleIndex >= pages_.size() || page >= pages_[scaleIndex].size()) return nullptr;
    return &pages_[scaleIndex][page];
}

const Image* LoadedPackage::page(size_t scaleIndex, size_t page) const {
    const Page* info = pageInfo(scaleIndex, page);
    if (!info) return nullptr;
    auto key = std::make_pair(scaleIndex, page);
    {
        std::lock_guard lock(mutex_);
        auto it = decoded_.find(key);
        if (it != decoded_.end()) return it->second.get();
    }
    // Decoded outside the lock, so that pages decode in parallel; the first one kept wins.
    std::unique_ptr<Image> img;
    if (Image pixels = decodePage(scaleIndex, page); !pixels.empty())
        img = std::make_unique<Image>(std::move(pixels));
    std::lock_guard lock(mutex_);
    // If another thread stored this page in the meantime, emplace leaves that entry alone and this
    // copy is dropped, so a pointer already handed out stays valid. A null is stored as well, so a
    // page that failed is not decoded again on the next call.
    return decoded_.emplace(key, std::move(img)).first->second.get();
}

Image LoadedPackage::decodePage(size_t scaleIndex, size_t page) const {
    const Page* info = pageInfo(scaleIndex, page);
    if (!info) return {};
    try {
        Image img = PngCodec::decode(file_->entry(info->entry));
        // Pixels whose size differs from the recorded one count as a failure, because callers lay
        // out regions by the recorded width and height.
        if (img.width == info->width && img.height == info->height) return img;
    } catch (const ImageCodecError&) {
    } catch (const PackageError&) {
        // The file changed since the load: the page is not drawn, as one that does not decode.
    }
    return {};
}

void LoadedPackage::forget(size_t scaleIndex, size_t page) const {
    std::lock_guard lock(mutex_);
    decoded_.erase({scaleIndex, page});
}

bool LoadedPackage::decoded(size_t scaleIndex, size_t page) const {
    std::lock_guard lock(mutex_);
    return decoded_.count({scaleIndex, page}) != 0 || staged_.count({scaleIndex, page}) != 0;
}

void LoadedPackage::stage(size_t scaleIndex, size_t page) const {
    if (!pageInfo(scaleIndex, page)) return;
    {
        std::lock_guard lock(mutex_);
        // Only staged_ is consulted: a page already kept by page() is still decoded again here.
        if (staged_.count({scaleIndex, page})) return;
    }
    // Decoded outside the lock so that pages of one package decode in parallel.
    Image img = decodePage(scaleIndex, page);
    std::shared_ptr<const Image> out;
    if (!img.empty()) out = std::make_shared<const Image>(std::move(img));
    std::lock_guard lock(mutex_);
    staged_.emplace(std::make_pair(scaleIndex, page), std::move(out));
}

bool LoadedPackage::takeStaged(size_t scaleIndex, size_t page,
                               std::shared_ptr<const Image>& out) const {
    std::lock_guard lock(mutex_);
    auto it = staged_.find({scaleIndex, page});
    if (it == staged_.end()) return false;
    // A page that was staged but failed sets out to null and still returns true; the false return
    // above leaves out untouched.
    out = std::move(it->second);
    staged_.erase(it);
    return true;
}

std::string LoadedPackage::sound(const std::string& name) const {
    std::string entry = "sounds/" + name + ".wav";
    if (!file_->has(entry)) return {};
    try {
        return file_->entry(entry);
    } catch (const PackageError&) {
        return {};  // damaged since the load: not played
    }
}

double LoadedPackage::soundLengthMs(const std::string& name) const {
    auto it = soundLengthsMs_.find(name);
    return it == soundLengthsMs_.end() ? 0 : it->second;
}

}  // namespace pc
