#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pc::test {

// Puts a stand-in for a system program (a small sh script) first on PATH for one test.
class FakeProgram {
  public:
    FakeProgram(const std::filesystem::path& dir, const std::string& name,
                const std::string& script)
        : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        std::filesystem::create_directories(dir);
        auto path = dir / name;
        std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
        ::chmod(path.c_str(), 0755);
        ::setenv("PATH", (dir.string() + ":" + old_).c_str(), 1);
    }
    ~FakeProgram() { ::setenv("PATH", old_.c_str(), 1); }
    FakeProgram(const FakeProgram&) = delete;
    FakeProgram& operator=(const FakeProgram&) = delete;

  private:
    std::string old_;
};

}  // namespace pc::test
