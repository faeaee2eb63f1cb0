#pragma once
#include <set>
#include <string>

#include "engine/library/LibraryParser.h"

namespace pc {

// Compiles one module folder (library files, SVG art, WAV sounds) into a package file.
// Every fault is a LibraryError: "FILE:LINE: message".
class AssetCompiler {
  public:
    struct Options {
        std::string moduleDir;     // "assets/lion": used as given in messages
        std::string output;        // the .pkg to write (through a temporary, renamed at the end)
        std::string generatedDir;  // second place to look for sounds; may be empty
        std::string cacheDir;      // rasterisation cache; empty: none
    };

    explicit AssetCompiler(Options options) : opt_(std::move(options)) {}
    // Builds and writes the package; throws LibraryError (nothing is left at `output` then).
    void compile();
    // Every file read, for a depfile.
    const std::set<std::string>& inputs() const { return inputs_; }
    // The package name the library gives (after compile()).
    const std::string& packageName() const { return package_; }
    int rasterised() const { return rasterised_; }
    int cached() const { return cached_; }

  private:
    Options opt_;
    std::set<std::string> inputs_;
    std::string package_;
    int rasterised_ = 0;
    int cached_ = 0;
};

}  // namespace pc
