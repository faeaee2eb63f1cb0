#pragma once
#include <string>
#include <utility>
#include <vector>

namespace pc {

// Assembles a package container (the compiler's output; tests build hostile ones with it).
class PackageWriter {
  public:
    // Adds an entry; names must be unique (checked by the reader, not here).
    void add(std::string name, std::string bytes) {
        entries_.emplace_back(std::move(name), std::move(bytes));
    }
    // The whole container: header, entry table with crc32s, then the data.
    std::string bytes() const;
    // Writes to `path` through a temporary file renamed on success; false on any failure
    // (the temporary is removed).
    bool writeFile(const std::string& path) const;

  private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace pc
