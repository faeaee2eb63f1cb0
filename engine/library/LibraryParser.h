#pragma once
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/library/Library.h"

namespace pc {

// A fault in a library file, with its place: what() reads "FILE:LINE: message".
class LibraryError : public std::runtime_error {
  public:
    LibraryError(const std::string& file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& message() const { return message_; }

  private:
    std::string file_;
    int line_;
    std::string message_;
};

// Parses and checks a library file (see docs/assets.md). Throws LibraryError on the first
// fault. Drawings given by box get their bounds; drawings given by an SVG source keep it in
// `source` and get their bounds from the compiled package.
Library parseLibrary(const std::string& text, const std::string& fileName = "library.txt");

// Several files (name, text) making one library, parsed in the order given.
Library parseLibraryFiles(const std::vector<std::pair<std::string, std::string>>& files);

// Checks that need every drawing's final bounds or the whole library: unknown references,
// duplicate instance names in a frame, tween partners, symbols that contain themselves.
// parseLibrary runs it; the compiler runs it again after rasterising.
void validateLibrary(const Library& lib);

}  // namespace pc
