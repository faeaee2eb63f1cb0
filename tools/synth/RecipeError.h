#pragma once

#include <stdexcept>
#include <string>

namespace pc {

// A fault in a recipe, tied to the line where it was found.
class RecipeError : public std::runtime_error {
  public:
    RecipeError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}

    // The recipe line (1-based) the fault belongs to.
    int line() const { return line_; }

  private:
    int line_;
};

}  // namespace pc
