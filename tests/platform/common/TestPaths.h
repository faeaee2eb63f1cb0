#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/assetc/AssetCompiler.h"

namespace pc::test {

// The repository root, given by the build.
inline std::string sourceDir() {
    return PETCARE_SOURCE_DIR;
}

// A fresh directory for one test process (ctest runs tests in parallel processes).
inline std::filesystem::path scratchDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("petcare-" + name + "-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeAll(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Compiles assets/fixtures/basic into `out`; returns the compiler for its counters.
inline AssetCompiler compileBasic(const std::filesystem::path& out, const std::string& cache = "") {
    AssetCompiler c({sourceDir() + "/assets/fixtures/basic", out.string(), "", cache});
    c.compile();
    return c;
}

}  // namespace pc::test
