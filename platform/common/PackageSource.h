#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace pc {

// Random access to a package's bytes: a file kept open (desktop) or bytes held in memory
// (fetched ones, tests). Reads are thread-safe.
class PackageSource {
  public:
    virtual ~PackageSource() = default;
    virtual std::uint64_t size() const = 0;
    // Reads exactly `n` bytes at `offset` into `out`; false when they cannot all be read.
    virtual bool read(std::uint64_t offset, size_t n, char* out) const = 0;

    static std::shared_ptr<const PackageSource> ofBytes(std::string bytes);
    // Opens a regular file and keeps it open: a file renamed over it later (an upgrade) does
    // not change what this source reads, and one rewritten in place fails its checksums.
    // Throws PackageError naming `name` when it is missing, not a regular file or too large.
    static std::shared_ptr<const PackageSource> ofFile(const std::string& path,
                                                       const std::string& name);
};

}  // namespace pc
