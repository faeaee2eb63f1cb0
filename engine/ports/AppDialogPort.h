#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pc {

// Questions the app asks a person in its own window, for a platform whose desktop offers no
// dialog of its own. Answers come on the main thread; at most one question is open, and a
// new one cancels the one before.
class AppDialogPort {
  public:
    virtual ~AppDialogPort() = default;
    // A name to save under: `place` is shown (the folder), `name` is the editable suggestion.
    // `done` hears the name confirmed, or nullopt for a cancel.
    virtual void askName(const std::string& title, const std::string& place,
                         const std::string& name,
                         std::function<void(std::optional<std::string>)> done) = 0;
    // One of `choices` (the first is picked to begin with): `done` hears its index, or nullopt.
    virtual void askChoice(const std::string& title, const std::vector<std::string>& choices,
                           std::function<void(std::optional<std::size_t>)> done) = 0;
};

}  // namespace pc
