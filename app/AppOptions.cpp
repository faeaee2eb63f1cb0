/*
 * Turns argv into an AppOptions and holds the help text. parseOptions walks the arguments once,
 * storing values and checking sizes and numbers as it meets them; rules that depend on headless or
 * window mode wait until the walk is over, so flags may come in any order. Parent settings are
 * only collected here as name and value pairs, to be laid over the settings files later. Bad input
 * leaves by std::invalid_argument, so a caller never receives half-parsed options.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <stdexcept>

namespace pc {

namespace {

// Both numbers must fill their side of the first 'x' completely: "1280x720" passes, while
// "1280x720x2" fails because the second number stops before the end. A minus sign parses but then
// fails the range test. w and h may already be overwritten when this returns false, so the caller
// must not go on to use them.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() &&
           b.ptr == s.data() + s.size() && w >= 160 && h >= 120 && w <= 16384 && h <= 16384;
}

}  // namespace

// The default sizes quoted here are set elsewhere, 1280x720 in AppOptions and 800x480 at the end
// of parseOptions, so change them together.
const char* usageText() {
    return "Usage:\n"
           "  petcare [--size WxH] [--ads none|sim] [settings below]\n"
           "      Plays in a window (default: the size it had last time, else 1280x720).\n"
           "      Escape is the back key; F11 switches full screen.\n"
           "  petcare --headless [--size WxH] [--seed N] [--ads none|ready|fail] [--app-dialogs]\n"
           "                    [--script FILE]\n"
           "      Runs a script of runner commands (from FILE, or standard input) against the app\n"
           "      with virtual time, printing JSON lines. Exit status: 0 ran and every expect "
           "held,\n"
           "      1 an expect failed, 2 a line could not run. Default size 800x480.\n"
           "      --app-dialogs: a save or print with no scripted 'dialog' answer shows the app's\n"
           "      own dialog, answered with taps and keys.\n"
           "  petcare --headless --monkey N [--seed S] [--size WxH]\n"
           "      Sends N pseudo-random events (the same for a seed) across the launcher and the\n"
           "      games, checking invariants; prints one JSON line and exits 0, or exits 1 with a\n"
           "      runner script on standard output that replays the events up to the failure.\n"
           "  petcare --help | --version\n"
           "Other options:\n"
           "  --packages DIR   where the compiled packages are (default: found from the program)\n"
           "Settings for parents and teachers (window and runner). Each is also a line\n"
           "'name = value' in /etc/petcare/settings.conf (every account) or\n"
           "$XDG_CONFIG_HOME/petcare/settings.conf (default ~/.config; this account); the\n"
           "user file overrides the system file and a flag overrides both:\n"
           "  --no-print          print = no        no print button: nothing prints\n"
           "  --print-delay S     print-delay = S   least seconds between two print jobs\n"
           "                                        (default 30; 0 in the runner)\n"
           "  --no-save           save = no         no save button: nothing is saved\n"
           "  --save-folder DIR   save-folder = DIR where the save dialog opens (default: "
           "Pictures)\n"
           "  --no-quit           quit = no         no exit button; Escape does not quit\n"
           "  --no-sound          sound = no        silent\n"
           "  --fullscreen        fullscreen = yes  full screen (F11 switches in the window)\n";
}

AppOptions parseOptions(int argc, char** argv) {
    AppOptions o;
    // Takes the argument after a flag and moves the loop's own index onto it, so the value is not
    // then read as an option itself.
    auto need = [&](int& i, const std::string& flag) -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--app-dialogs")
            o.appDialogs = true;
        else if (a == "--fullscreen")
            o.settingFlags.emplace_back("fullscreen", "yes");
        else if (a == "--no-print" || a == "--no-save" || a == "--no-quit" || a == "--no-sound")
            o.settingFlags.emplace_back(a.substr(5), "no");
        else if (a == "--print-delay" || a == "--save-folder") {
            std::string v = need(i, a);
            // A scratch ParentSettings tests the value so that a bad one is reported under its
            // flag's name. Dropping the two dashes gives the settings-file name: "--print-delay"
            // becomes "print-delay".
            ParentSettings check;
            std::string error;
            if (!check.set(a.substr(2), v, error)) throw std::invalid_argument(a + ": " + error);
            o.settingFlags.emplace_back(a.substr(2), v);
        } else if (a == "--size") {
            std::string v = need(i, a);
            if (!parseSize(v, o.width, o.height))
                throw std::invalid_argument("--size takes WxH (e.g. 1280x720), not '" + v + "'");
            // Records that the size was asked for, even if it equals the default, so neither the
            // headless default nor the window's remembered size replaces it.
            o.sizeGiven = true;
        } else if (a == "--seed") {
            std::string v = need(i, a);
            // The target is unsigned, so "-1" is refused; "12ab" stops early and fails the end
            // test, and a number too large for 64 bits sets ec.
            auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size())
                throw std::invalid_argument("--seed takes a whole number, not '" + v + "'");
        } else if (a == "--ads") {
            // Kept unchecked for now: the accepted words depend on --headless, which may still
            // follow.
            o.ads = need(i, a);
        } else if (a == "--script") {
            o.script = need(i, a);
        } else if (a == "--monkey") {
            std::string v = need(i, a);
            auto r = std::from_chars(v.data(), v.data() + v.size(), o.monkey);
            // Zero is refused because it is the field's value for no monkey run, which lets the
            // checks below test o.monkey as "was given".
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || o.monkey <= 0)
                throw std::invalid_argument("--monkey takes a number of events, not '" + v + "'");
        } else if (a == "--packages") {
            o.packageDir = need(i, a);
        } else {
            // Options are compared whole, so "--size=800x480" and stray words without dashes end
            // up here too.
            throw std::invalid_argument("unknown option '" + a + "' (see --help)");
        }
    }
    if (o.headless) {
        if (o.monkey && o.script)
            throw std::invalid_argument("--monkey and --script exclude each other");
        // The comma joins both assignments under the one if.
        if (!o.sizeGiven) o.width = 800, o.height = 480;
        if (o.ads.empty()) o.ads = "none";
        if (o.ads != "none" && o.ads != "ready" && o.ads != "fail")
            throw std::invalid_argument("--ads in the runner is none, ready or fail, not '" +
                                        o.ads + "'");
    } else {
        if (o.ads.empty()) o.ads = "none";
        if (o.ads != "none" && o.ads != "sim")
            throw std::invalid_argument("--ads in the window is none or sim, not '" + o.ads + "'");
        // Tests whether the optional holds a value, so --script with an empty name is refused here
        // as well.
        if (o.script) throw std::invalid_argument("--script goes with --headless");
        if (o.monkey) throw std::invalid_argument("--monkey goes with --headless");
        if (o.appDialogs) throw std::invalid_argument("--app-dialogs goes with --headless");
    }
    return o;
}

}  // namespace pc
