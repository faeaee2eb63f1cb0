/*
 * Builds the settings in layers: the defaults, then the system file, then the user's file, then
 * the command line. File lines and command-line flags both end in ParentSettings::set(), which
 * checks the value and changes just the named field, so a later layer replaces only what it
 * mentions. Bad entries are reported and skipped, and loading carries on.
 */
#include "app/ParentSettings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <utility>

namespace pc {

namespace {

// Dropping '\r' lets files with Windows line ends work; getline has already removed the '\n'.
std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The return value says whether the word was understood, and `out` receives its meaning. An
// unknown word leaves `out` as it was, so a bad line keeps the earlier layer's setting. Matching
// is case-sensitive: "Yes" is refused.
bool parseYesNo(const std::string& v, bool& out) {
    if (v == "yes" || v == "true" || v == "on" || v == "1") return out = true, true;
    if (v == "no" || v == "false" || v == "off" || v == "0") return !(out = false);
    return false;
}

std::string homeFolder() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : "";
}

}  // namespace

bool ParentSettings::set(const std::string& name, const std::string& value, std::string& error) {
    bool* flag = name == "print"        ? &print
                 : name == "save"       ? &save
                 : name == "quit"       ? &quit
                 : name == "sound"      ? &sound
                 : name == "fullscreen" ? &fullscreen
                                        : nullptr;
    if (flag) {
        if (parseYesNo(value, *flag)) return true;
        error = name + " is yes or no, not '" + value + "'";
        return false;
    }
    if (name == "print-delay") {
        double s = 0;
        auto r = std::from_chars(value.data(), value.data() + value.size(), s);
        // The whole text must be used up, so "30s" fails because parsing stops at the 's'. The
        // range test also turns away "nan" and "inf", which from_chars can parse.
        if (r.ec == std::errc() && r.ptr == value.data() + value.size() && s >= 0 && s <= 86400) {
            printDelaySeconds = s;
            return true;
        }
        error = "print-delay is a number of seconds (0 to 86400), not '" + value + "'";
        return false;
    }
    if (name == "save-folder") {
        std::string dir = value;
        // With HOME=/home/kid, "~/Pictures" becomes "/home/kid" plus "/Pictures". Without HOME the
        // '~' stays, and the check for a leading '/' below refuses it.
        if (dir.rfind("~/", 0) == 0 && !homeFolder().empty()) dir = homeFolder() + dir.substr(1);
        if (dir.empty() || dir.front() != '/') {
            error = "save-folder is an absolute folder (or ~/...), not '" + value + "'";
            return false;
        }
        saveFolder = dir;
        return true;
    }
    error = "unknown setting '" + name + "'";
    return false;
}

void readSettings(std::istream& in, const std::string& source, ParentSettings& settings,
                  std::ostream& errors) {
    std::string line;
    // Skipped lines count too, so the reported number matches the line in an editor.
    for (int number = 1; std::getline(in, line); ++number) {
        std::string text = trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        // Splits at the first '=', so a folder such as "/a=b" keeps its own. A '#' after the value
        // is not a comment but part of the value.
        size_t eq = text.find('=');
        std::string error;
        if (eq == std::string::npos)
            error = "expected 'name = value'";
        else
            settings.set(trimmed(text.substr(0, eq)), trimmed(text.substr(eq + 1)), error);
        // set() writes `error` only when it fails, so an empty string means the line was accepted.
        if (!error.empty())
            errors << "petcare: " << source << ":" << number << ": " << error << " (skipped)\n";
    }
}

std::vector<std::string> settingsFiles() {
    std::vector<std::string> files;
    const char* system = std::getenv("PETCARE_SYSTEM_SETTINGS");
    files.emplace_back(system && *system ? system : "/etc/petcare/settings.conf");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is passed over in favour of HOME. With neither usable,
    // the list holds just the system file.
    if (config && *config == '/')
        files.push_back(std::string(config) + "/petcare/settings.conf");
    else if (!homeFolder().empty())
        files.push_back(homeFolder() + "/.config/petcare/settings.conf");
    return files;
}

ParentSettings loadSettings(ParentSettings defaults, const std::vector<std::string>& files,
                            const std::vector<std::pair<std::string, std::string>>& overrides,
                            std::ostream& errors) {
    ParentSettings settings = std::move(defaults);
    for (const auto& path : files) {
        std::ifstream in(path);
        if (in) readSettings(in, path, settings, errors);
    }
    // Applied last so that flags win over both files; a repeated flag takes its last valid value.
    for (const auto& [name, value] : overrides) {
        std::string error;
        if (!settings.set(name, value, error)) errors << "petcare: " << error << "\n";
    }
    return settings;
}

}  // namespace pc
