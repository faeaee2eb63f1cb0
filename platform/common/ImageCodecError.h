#pragma once
#include <stdexcept>
#include <string>

namespace pc {

// A picture that cannot be decoded or encoded.
class ImageCodecError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace pc
