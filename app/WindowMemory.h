#pragma once
#include <optional>
#include <string>
#include <utility>

namespace pc {

// The window's size between runs: one line "size = WxH" in petcare/window.conf under the
// user's config folder ($XDG_CONFIG_HOME, else ~/.config). A missing or bad file is ignored.
struct WindowMemory {
    static constexpr int kMinWidth = 320, kMinHeight = 200, kMax = 16384;

    // The file, or "" when there is no config folder to name.
    static std::string file();
    static std::optional<std::pair<int, int>> read(const std::string& file);
    // Writes the size whole (the folder is made when missing); false on failure.
    static bool write(const std::string& file, int width, int height);
};

}  // namespace pc
