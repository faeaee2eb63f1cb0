#pragma once
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace pc {

// What a parent or teacher can switch for every child on a machine (a system-wide file) or
// for one account (a user file); command-line flags override both.
struct ParentSettings {
    bool print = true;
    double printDelaySeconds = 30;  // least time between two print jobs
    bool save = true;
    std::string saveFolder;  // empty: the user's Pictures folder
    bool quit = true;        // false: no exit button, Escape does not quit the launcher
    bool sound = true;
    bool fullscreen = false;

    // Sets one setting from its text form; false (and `error` says why) when the name is
    // unknown or the value does not fit it.
    bool set(const std::string& name, const std::string& value, std::string& error);
};

// Reads `name = value` lines into `settings`: blank lines and lines starting with `#` are
// skipped; a bad line is reported on `errors` as "SOURCE:LINE: why" and skipped.
void readSettings(std::istream& in, const std::string& source, ParentSettings& settings,
                  std::ostream& errors);

// The settings files in the order they are read: the system file ($PETCARE_SYSTEM_SETTINGS,
// else /etc/petcare/settings.conf), then the user's ($XDG_CONFIG_HOME, else ~/.config, then
// petcare/settings.conf).
std::vector<std::string> settingsFiles();

// `defaults`, then the files (missing ones skipped), then `overrides` (name, value) from the
// command line.
ParentSettings loadSettings(ParentSettings defaults, const std::vector<std::string>& files,
                            const std::vector<std::pair<std::string, std::string>>& overrides,
                            std::ostream& errors);

}  // namespace pc
