#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/PackageError.h"

namespace pc {

// A compiled package container, validated: magic, version, entry table, every entry's
// bounds and crc32. Entries are views into the bytes the object owns.
class PackageFile {
  public:
    static constexpr char kMagic[8] = {'P', 'C', 'T', 'P', 'K', 'G', '\0', '\1'};
    static constexpr std::uint32_t kVersion = 1;
    // Largest package file read (the games' are about 25 MB); a larger one is refused before
    // any of it is read.
    static constexpr std::uint64_t kMaxFileSize = 256ull << 20;

    // Throws PackageError naming `name` when a file of `size` bytes is too large to read.
    static void checkFileSize(const std::string& name, std::uint64_t size);

    // Validates `bytes`; `name` is used in messages ("113.pkg"). Throws PackageError.
    PackageFile(std::string bytes, std::string name);
    // Reads and validates a file; a missing or unreadable file is a PackageError too.
    static PackageFile fromPath(const std::string& path);

    const std::string& name() const { return name_; }
    // Entry names in file order.
    const std::vector<std::string>& entryNames() const { return order_; }
    bool has(const std::string& entry) const { return entries_.count(entry) != 0; }
    // The entry's bytes; throws PackageError naming the missing entry.
    std::string_view entry(const std::string& entry) const;
    size_t size() const { return bytes_.size(); }
    // Builds the message "bad package NAME: what".
    std::string fault(const std::string& what) const {
        return "bad package " + name_ + ": " + what;
    }

  private:
    std::string bytes_;
    std::string name_;
    std::vector<std::string> order_;
    std::map<std::string, std::string_view> entries_;
};

}  // namespace pc
