#pragma once
#include <cstddef>
#include <string>

namespace pc {

// Writes `size` bytes to `path` whole or not at all: a temporary file beside it, flushed to
// disk, then renamed into place. Refuses a target that exists and is not a regular file (a
// rename would replace a device or a folder, and a symbolic link is never followed). False,
// with nothing left behind, on failure. Temporaries a killed earlier write left in the
// folder are removed first.
bool writeFileWhole(const std::string& path, const void* data, std::size_t size);

// A temporary file beside `target`, named ".<name>.petcare-XXXXXX": created exclusively (an
// existing file or symbolic link of that name makes another name, never an open of it),
// readable by its owner only, and locked while it is open so that
// removeStaleTemporaries() can tell a running write from a dead one. fd is -1 on failure.
struct TemporaryFile {
    int fd = -1;
    std::string path;
};
TemporaryFile createTemporaryBeside(const std::string& target);

// Writes all of `size` bytes to `fd`, retrying short and interrupted writes; false on an error.
bool writeAll(int fd, const void* data, std::size_t size);
// writeAll(), then flushes the bytes to disk.
bool writeAndSync(int fd, const void* data, std::size_t size);

// Removes from `folder` the temporaries createTemporaryBeside() made there that no running
// process holds: regular files of this user with that name pattern whose lock is free.
// Anything else (other users' files, links, folders) is left alone.
void removeStaleTemporaries(const std::string& folder);

// Whether `name` is one of createTemporaryBeside()'s names.
bool isTemporaryName(const std::string& name);

}  // namespace pc
