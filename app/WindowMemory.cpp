/*
 * Stores the window size as a line of text and reads it back. Both directions apply the same
 * limits, so a size that write() accepts is one that read() will return.
 */
#include "app/WindowMemory.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/common/WholeFile.h"

namespace pc {

std::string WindowMemory::file() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return std::string(config) + "/petcare/window.conf";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/petcare/window.conf";
    return "";
}

std::optional<std::pair<int, int>> WindowMemory::read(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "size = ";
        // The first line with this prefix decides: if its value is bad, the search ends with no
        // size.
        if (line.compare(0, key.size(), key) != 0) continue;
        const char* p = line.data() + key.size();
        const char* end = line.data() + line.size();
        while (end > p && (end[-1] == ' ' || end[-1] == '\r')) --end;
        int w = 0, h = 0;
        auto a = std::from_chars(p, end, w);
        // The end test comes before the character is read, since "800" alone leaves nothing to
        // look at. For "800x600", `w` is 800 and parsing resumes after the 'x'.
        if (a.ec != std::errc() || a.ptr == end || *a.ptr != 'x') return std::nullopt;
        auto b = std::from_chars(a.ptr + 1, end, h);
        if (b.ec != std::errc() || b.ptr != end) return std::nullopt;
        // The limits themselves are allowed, so 320x200 is accepted and 319x200 is not.
        if (w < kMinWidth || h < kMinHeight || w > kMax || h > kMax) return std::nullopt;
        return std::pair{w, h};
    }
    return std::nullopt;
}

bool WindowMemory::write(const std::string& file, int width, int height) {
    if (file.empty() || width < kMinWidth || height < kMinHeight || width > kMax || height > kMax)
        return false;
    std::error_code ec;
    // With `ec` passed, a folder that cannot be made does not throw; the result comes from the
    // file write below.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    const std::string text =
        "size = " + std::to_string(width) + "x" + std::to_string(height) + "\n";
    return writeFileWhole(file, text.data(), text.size());
}

}  // namespace pc
