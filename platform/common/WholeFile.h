#pragma once
#include <cstddef>
#include <string>

namespace pc {

// Writes `size` bytes to `path` whole or not at all: a temporary file beside it, flushed to
// disk, then renamed into place. Refuses a target that exists and is not a regular file (a
// rename would replace a device or a folder). False, with nothing left behind, on failure.
bool writeFileWhole(const std::string& path, const void* data, std::size_t size);

}  // namespace pc
