#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pc {

// How a save ended.
enum class SaveOutcome { saved, cancelled, failed };

// Asks the user where to save a file and writes it there whole or not at all.
class SaveDialogPort {
  public:
    virtual ~SaveDialogPort() = default;
    // False when saving is switched off (a parent's setting): the save button is not shown.
    virtual bool available() const { return true; }
    // `done` runs on the main thread with the path written, or "" when cancelled or failed.
    virtual void save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                      std::function<void(const std::string& savedPath)> done) = 0;
    // The same, telling a failure (nothing could be written) from a cancel. A port that
    // cannot tell them apart reports every "" as a cancel.
    virtual void saveTelling(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                             std::function<void(SaveOutcome, const std::string& savedPath)> done) {
        save(std::move(bytes), defaultName, [done = std::move(done)](const std::string& path) {
            if (done) done(path.empty() ? SaveOutcome::cancelled : SaveOutcome::saved, path);
        });
    }
};

}  // namespace pc
