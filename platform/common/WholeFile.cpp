/*
 * Replaces files through a locked temporary in the same folder, and clears away temporaries whose
 * writer has died. The lock ties the two together: a writer holds it from creation until after the
 * rename, and the cleanup deletes only what it can lock itself. writeFileWhole() runs the full
 * sequence of cleanup, create, write, sync, rename and folder sync.
 */
#include "platform/common/WholeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace pc {

namespace {

constexpr const char* kTag = ".petcare-";
constexpr std::size_t kRandomChars = 6;  // mkstemp's XXXXXX

// Flushes the folder entry, so the rename itself survives a crash. Failure is ignored, as the file
// is already in place.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string folderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path, and an empty string could not be opened as a folder.
    return folder.empty() ? "." : folder;
}

}  // namespace

bool isTemporaryName(const std::string& name) {
    // ".a.petcare-Ab12Cd" has the tag at 2 and a size of 2 + 9 + 6 = 17, so it matches. `tag > 1`
    // demands at least one character of the target's name.
    const std::size_t tag = name.rfind(kTag);
    return name.size() > 1 && name[0] == '.' && tag != std::string::npos && tag > 1 &&
           name.size() == tag + std::char_traits<char>::length(kTag) + kRandomChars;
}

TemporaryFile createTemporaryBeside(const std::string& target) {
    namespace fs = std::filesystem;
    fs::path t(target);
    std::string name = t.filename().string();
    if (name.empty()) return {};
    std::string tmpl = (t.parent_path() / ("." + name + kTag + "XXXXXX")).string();
    // mkostemp opens with O_CREAT | O_EXCL: a name already taken, by a file or by a link,
    // is never opened.
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return {};
    // The lock belongs to the open descriptor, so it goes away by itself when the process dies.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        ::unlink(tmpl.c_str());
        return {};
    }
    return {fd, tmpl};
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as failure, or the loop might never end.
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAndSync(int fd, const void* data, std::size_t size) {
    return writeAll(fd, data, size) && ::fsync(fd) == 0;
}

void removeStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name)) continue;
        // O_NONBLOCK keeps a FIFO of this name from hanging the open, and O_NOFOLLOW makes a link
        // fail.
        int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A free lock means the writer that made it is gone.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Unlink only the file that was checked, not one swapped in under the name since.
            struct stat now {};
            if (::fstatat(dirFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                now.st_dev == st.st_dev && now.st_ino == st.st_ino)
                ::unlinkat(dirFd, name.c_str(), 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

bool writeFileWhole(const std::string& path, const void* data, std::size_t size) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.filename().empty()) return false;
    // Looks at the link itself, not its destination, so a symbolic link is refused. A missing
    // target passes.
    auto status = fs::symlink_status(target, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) return false;
    const std::string folder = folderOf(path);
    removeStaleTemporaries(folder);
    TemporaryFile tmp = createTemporaryBeside(path);
    if (tmp.fd < 0) return false;
    // mkostemp creates the file for its owner only, so the mode is widened here. The data is
    // synced before the rename, so a crash cannot leave the final name on a half-written file.
    bool ok = ::fchmod(tmp.fd, 0644) == 0 && writeAndSync(tmp.fd, data, size);
    // Renamed while still open and locked, so that no cleanup takes it meanwhile.
    ok = ok && std::rename(tmp.path.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.path.c_str());
    ::close(tmp.fd);
    if (ok) syncFolder(folder);
    return ok;
}

}  // namespace pc
