#include "app/PackageShelf.h"

#include <cstdint>
#include <cstring>

#include "platform/common/ThreadedLoader.h"

namespace pc {

void PackageShelf::remember(const std::shared_ptr<const Library>& library) {
    if (auto pkg = ThreadedLoader::packageOf(library, registry_))
        byName_[pkg->library().packageName.empty() ? pkg->name() : pkg->library().packageName] =
            pkg;
}

void PackageShelf::keep(const std::shared_ptr<const LoadedPackage>& pkg) {
    if (pkg)
        byName_[pkg->library().packageName.empty() ? pkg->name() : pkg->library().packageName] =
            pkg;
}

HandlePtr PackageShelf::loadModule(const std::string& id, LoadCallbacks<LoadedModule> cb) {
    auto complete = std::move(cb.complete);
    cb.complete = [this, complete](const LoadedModule& m) {
        remember(m.library);
        if (complete) complete(m);
    };
    return inner_.loadModule(id, std::move(cb));
}

HandlePtr PackageShelf::loadPicture(const std::string& address, LoadCallbacks<LoadedPicture> cb) {
    return inner_.loadPicture(address, std::move(cb));
}

std::string_view PackageShelf::sound(const std::string& package, const std::string& name) const {
    auto it = byName_.find(package);
    if (it == byName_.end()) return {};
    auto pkg = it->second.lock();
    return pkg ? pkg->sound(name) : std::string_view{};
}

// Reads the length from the WAV header: data bytes / (rate * block align).
double PackageShelf::soundLengthMs(const std::string& package, const std::string& name) const {
    std::string_view w = sound(package, name);
    if (w.size() < 44 || w.substr(0, 4) != "RIFF" || w.substr(8, 4) != "WAVE") return 0;
    auto u32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(w[at + i]);
        return v;
    };
    auto u16 = [&](size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(w[at]) |
                                          (static_cast<unsigned char>(w[at + 1]) << 8));
    };
    std::uint32_t rate = 0, align = 0;
    for (size_t at = 12; at + 8 <= w.size();) {
        std::string_view id = w.substr(at, 4);
        std::uint32_t size = u32(at + 4);
        if (id == "fmt " && at + 8 + 16 <= w.size()) {
            rate = u32(at + 12);
            align = u16(at + 20);
        } else if (id == "data") {
            if (rate == 0 || align == 0) return 0;
            return 1000.0 * size / (static_cast<double>(rate) * align);
        }
        at += 8 + size + (size & 1);
    }
    return 0;
}

}  // namespace pc
