#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pc {

// Asks the user where to save a file and writes it there whole or not at all.
class SaveDialogPort {
  public:
    virtual ~SaveDialogPort() = default;
    // `done` runs on the main thread with the path written, or "" when cancelled or failed.
    virtual void save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                      std::function<void(const std::string& savedPath)> done) = 0;
};

}  // namespace pc
