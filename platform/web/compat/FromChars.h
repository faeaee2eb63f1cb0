#pragma once
// The browser toolchain's C++ library (libc++ 14) has std::from_chars for integers only; the
// library parser reads numbers with the floating-point form. This adds that form (general
// format: no leading blanks or '+', no hex) on top of strtod. Forced into every file of the
// browser build by the top-level CMakeLists.txt.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    std::string s(first, last);
    const char* c = s.c_str();
    size_t lead = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (s.size() <= lead || s[lead] == '+' || s[lead] == ' ' || s[lead] == '\t' ||
        s[lead] == '\n' || s[lead] == '\r' || s[0] == '+')
        return {first, errc::invalid_argument};
    // strtod would read "0x1p3" as hex; from_chars stops after the "0".
    if (s.size() > lead + 1 && s[lead] == '0' && (s[lead + 1] == 'x' || s[lead + 1] == 'X')) {
        value = lead ? -0.0 : 0.0;
        return {first + lead + 1, errc{}};
    }
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(c, &end);
    if (end == c) return {first, errc::invalid_argument};
    const char* stop = first + (end - c);
    if (errno == ERANGE && (v > 1 || v < -1)) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc{}};
}

}  // namespace std
