#pragma once
// The one zlib call the package reader and writer make (the CRC-32 of an entry), for the
// browser build, which has no zlib. Implemented in platform/web/Crc32.cpp.
#include <cstddef>

using Bytef = unsigned char;
using uInt = unsigned int;
using uLong = unsigned long;

extern "C" uLong crc32(uLong crc, const Bytef* buf, uInt len);
