#pragma once
#include <string>

namespace pc {

// Opens an address in the system browser. Failures are ignored.
class LinkPort {
  public:
    virtual ~LinkPort() = default;
    virtual void open(const std::string& address) = 0;
};

}  // namespace pc
