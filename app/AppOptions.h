#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ParentSettings.h"

namespace pc {

// Command-line settings of petcare (window and headless runner).
struct AppOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    int width = 1280, height = 720;
    bool sizeGiven = false;
    std::uint64_t seed = 1;
    std::string ads;  // none | sim | ready | fail; empty = the mode's default
    std::optional<std::string> script;
    std::string packageDir;   // empty: beside the executable
    bool appDialogs = false;  // headless: unscripted dialogs are the app's own, on screen
    long monkey = 0;          // headless: random events to send instead of a script (0: none)
    // Parent settings given as flags (name, value), applied over the settings files.
    std::vector<std::pair<std::string, std::string>> settingFlags;
    // The settings in force: the files, then the flags (filled in by main, not the parser).
    ParentSettings settings;
};

// Parses argv; throws std::invalid_argument with a message naming the bad argument.
AppOptions parseOptions(int argc, char** argv);
const char* usageText();

}  // namespace pc
