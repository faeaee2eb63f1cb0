// libFuzzer target: container table, library.txt, drawings.txt, masks and atlas PNGs of a
// package given as bytes. Faults must come out as PackageError, never as a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/PackageChecksums.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/common/PackageError.h"
#include "platform/common/PackageFile.h"
#include "platform/common/PackageLoader.h"

namespace {

void loadAndUse(std::string bytes) {
    try {
        auto file = std::make_shared<const pc::PackageFile>(std::move(bytes), "fuzz.pkg");
        pc::AtlasRegistry registry;
        auto pkg = pc::PackageLoader::load(file, &registry);
        // Decode small pages too: the loader checked their headers only.
        for (size_t s = 0; s < pkg->scales().size(); ++s)
            for (size_t p = 0; p < pkg->pageCount(s); ++p) {
                const auto* info = pkg->pageInfo(s, p);
                if (info && std::int64_t(info->width) * info->height <= (1 << 20))
                    pkg->decodePage(s, p);
            }
        for (auto& [name, sound] : pkg->library().sounds) pkg->sound(name);
    } catch (const pc::PackageError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string raw(reinterpret_cast<const char*>(data), size);
    loadAndUse(raw);
    loadAndUse(pc::fuzz::withFixedChecksums(std::move(raw)));
    return 0;
}
