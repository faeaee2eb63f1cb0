#pragma once
#include <stdexcept>
#include <string>

namespace pc {

// A package that cannot be read or used: what() reads "bad package NAME: reason".
class PackageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace pc
