#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/PackageError.h"
#include "platform/common/PackageSource.h"

namespace pc {

// Thrown out of a PackageFile check that its progress callback stopped.
struct PackageCancelled {};

// A compiled package container, validated once: magic, version, entry table, every entry's
// bounds and crc32. Entry bytes are not held: each read of an entry comes from the source and
// is checked against its crc32 again, so a file damaged since the load is refused.
class PackageFile {
  public:
    static constexpr char kMagic[8] = {'P', 'C', 'T', 'P', 'K', 'G', '\0', '\1'};
    static constexpr std::uint32_t kVersion = 1;
    // Largest package file read (the games' are about 25 MB); a larger one is refused before
    // any of it is read.
    static constexpr std::uint64_t kMaxFileSize = 256ull << 20;
    // Bytes kept of each entry's start, for headers read at load (PNG size, WAV length).
    static constexpr size_t kHeadBytes = 128;

    struct Entry {
        std::uint64_t offset = 0, size = 0;
        std::uint32_t crc = 0;
        std::string head;  // the first kHeadBytes (or fewer) bytes
    };
    // Called after each chunk checked with (bytes so far, file size); false stops the check,
    // which then throws PackageCancelled.
    using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

    // Throws PackageError naming `name` when a file of `size` bytes is too large to read.
    static void checkFileSize(const std::string& name, std::uint64_t size);

    // Validates bytes held in memory; `name` is used in messages ("113.pkg"). Throws
    // PackageError.
    PackageFile(std::string bytes, std::string name);
    // Validates a source, reading it in chunks of `chunkBytes`.
    PackageFile(std::shared_ptr<const PackageSource> source, std::string name,
                size_t chunkBytes = 256 * 1024, const Progress& progress = {});
    // Opens and validates a file, which stays open; a missing or unreadable file is a
    // PackageError too.
    static PackageFile fromPath(const std::string& path);

    const std::string& name() const { return name_; }
    // Entry names in file order.
    const std::vector<std::string>& entryNames() const { return order_; }
    bool has(const std::string& entry) const { return entries_.count(entry) != 0; }
    // Where an entry lies, or null when there is none.
    const Entry* info(const std::string& entry) const;
    // The entry's bytes, read now and checked; throws PackageError naming the entry when it
    // is missing, cannot be read or fails its checksum. Thread-safe.
    std::string entry(const std::string& entry) const;
    // Reads an entry in pieces of at most `chunkBytes`, handing each to `piece` with its offset
    // in the entry, then checks the crc32; throws PackageError as entry() does, a checksum
    // fault after all the pieces were handed over. Thread-safe.
    using Piece = std::function<void(std::uint64_t at, const char* data, size_t n)>;
    void readPieces(const std::string& entry, size_t chunkBytes, const Piece& piece) const;
    std::uint64_t size() const { return source_->size(); }
    // Builds the message "bad package NAME: what".
    std::string fault(const std::string& what) const {
        return "bad package " + name_ + ": " + what;
    }

  private:
    void readTable();
    void checkEntries(size_t chunkBytes, const Progress& progress);

    std::shared_ptr<const PackageSource> source_;
    std::string name_;
    std::vector<std::string> order_;
    std::map<std::string, Entry> entries_;
};

}  // namespace pc
