/*
 * Supplies a package's bytes from memory or from an open file behind one interface. Both kinds
 * refuse a range outside their size and fill the whole request or return false. ofFile opens the
 * file and checks its type and size before handing the descriptor to a FileSource, which closes it
 * when the last owner lets go.
 */
#include "platform/common/PackageSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/common/PackageError.h"
#include "platform/common/PackageFile.h"

namespace pc {

namespace {

class BytesSource : public PackageSource {
  public:
    explicit BytesSource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t size() const override { return bytes_.size(); }
    bool read(std::uint64_t offset, size_t n, char* out) const override {
        // The offset is tested first so that the subtraction cannot wrap below zero.
        if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
        if (n) std::memcpy(out, bytes_.data() + offset, n);
        return true;
    }

  private:
    std::string bytes_;
};

class FileSource : public PackageSource {
  public:
    FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~FileSource() override { ::close(fd_); }
    // Not copyable, because two objects holding one descriptor would both close it.
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    std::uint64_t size() const override { return size_; }
    // pread keeps no shared file position, so threads read side by side.
    bool read(std::uint64_t offset, size_t n, char* out) const override {
        if (offset > size_ || n > size_ - offset) return false;
        while (n > 0) {
            ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;  // an error, or the file got shorter
            // pread may return fewer bytes than asked for, so the loop goes on from where it
            // stopped: 100 wanted and 60 read leaves 40 at offset + 60.
            out += got;
            n -= static_cast<size_t>(got);
            offset += static_cast<std::uint64_t>(got);
        }
        return true;
    }

  private:
    int fd_;
    // Fixed at opening: bytes added to the file later are out of range, and a file cut short makes
    // read fail.
    std::uint64_t size_;
};

}  // namespace

std::shared_ptr<const PackageSource> PackageSource::ofBytes(std::string bytes) {
    return std::make_shared<const BytesSource>(std::move(bytes));
}

std::shared_ptr<const PackageSource> PackageSource::ofFile(const std::string& path,
                                                           const std::string& name) {
    // Non-blocking, so that a FIFO in the package's place cannot hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        throw PackageError("bad package " + name + ": cannot open " + path);
    }
    // No FileSource owns the descriptor yet, so it is closed here when the size is refused.
    try {
        PackageFile::checkFileSize(name, static_cast<std::uint64_t>(st.st_size));
    } catch (...) {
        ::close(fd);
        throw;
    }
    return std::make_shared<const FileSource>(fd, static_cast<std::uint64_t>(st.st_size));
}

}  // namespace pc
