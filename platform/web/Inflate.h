#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// Decompresses a zlib stream (RFC 1950 wrapper around RFC 1951 deflate data), checking the
// header and the Adler-32 at its end. Throws std::runtime_error on damaged data or when the
// output would pass `limit` bytes.
std::string inflateZlib(std::string_view data, std::size_t limit);

// Wraps bytes in a zlib stream of stored (uncompressed) deflate blocks.
std::string storeZlib(std::string_view data);

std::uint32_t adler32(std::string_view data);

}  // namespace pc
