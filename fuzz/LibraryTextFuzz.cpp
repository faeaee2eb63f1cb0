// libFuzzer target: the library file parser and checker given arbitrary text. Faults must
// come out as LibraryError, never as a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/library/LibraryParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        pc::parseLibraryFiles(
            {{"library.txt", std::string(reinterpret_cast<const char*>(data), size)}});
    } catch (const pc::LibraryError&) {
    }
    return 0;
}
