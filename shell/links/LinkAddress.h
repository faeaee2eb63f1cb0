#pragma once
#include <string>

namespace pc {

// How the link-out addresses are made from their parts, and which addresses may be opened.
class LinkAddress {
  public:
    // The text between the first "://" of the module's address and the next "/" (or the
    // end); "" when the address has no "://".
    static std::string getHost1(const std::string& moduleAddress);
    // base + gameName (+ "&utm_source=" when asked) + host.
    static std::string build(const std::string& base, const std::string& gameName,
                             const std::string& host, bool utmSource);
    // Only http and https addresses without blanks or control characters are opened.
    static bool isWebAddress(const std::string& address);
};

}  // namespace pc
