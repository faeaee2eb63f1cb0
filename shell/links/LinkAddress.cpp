/*
 * Plain string work for the link-outs: cuts the host out of an address, joins the parts as they
 * come, without escaping, and checks an address before it is opened.
 */
#include "shell/links/LinkAddress.h"

#include <cctype>

namespace pc {

std::string LinkAddress::getHost1(const std::string& moduleAddress) {
    auto start = moduleAddress.find("://");
    if (start == std::string::npos) return "";
    std::string rest = moduleAddress.substr(start + 3);
    // Without a "/" find gives npos and substr keeps the whole rest; a port number stays in the
    // result.
    return rest.substr(0, rest.find('/'));
}

std::string LinkAddress::build(const std::string& base, const std::string& gameName,
                               const std::string& host, bool utmSource) {
    return base + gameName + (utmSource ? "&utm_source=" : "") + host;
}

bool LinkAddress::isWebAddress(const std::string& address) {
    std::string scheme;
    for (char c : address.substr(0, 8))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string::size_type after = 0;
    if (scheme.rfind("http://", 0) == 0)
        after = 7;
    else if (scheme.rfind("https://", 0) == 0)
        after = 8;
    else
        return false;
    if (address.size() == after) return false;  // a scheme and nothing to go to
    // Read as unsigned, so that bytes from 0x80 up don't turn negative and count as control
    // characters.
    for (unsigned char c : address)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}

}  // namespace pc
