#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "app/AppOptions.h"
#include "app/DesktopApp.h"
#include "app/HeadlessApp.h"
#include "platform/headless/monkey/Monkey.h"
#include "platform/headless/runner/Runner.h"

#ifndef PETCARE_VERSION
#define PETCARE_VERSION "0.0.0"
#endif

namespace {

// --monkey: random input with the launcher's own checks; the replay script goes to stdout on
// failure.
int runMonkey(pc::HeadlessApp& app, const pc::AppOptions& options) {
    pc::MonkeyProbes probes;
    pc::Main& launcher = app.launcher();
    probes.remainingAfterUnload = [&launcher] { return launcher.game1().remainingAfterUnload(); };
    probes.launcherState = [&launcher]() -> std::string {
        if (!launcher.gameShown()) return "menu";
        if (launcher.game1().loading()) return "loading " + launcher.path();
        return (launcher.game1().module() ? "game " : "empty host ") + launcher.path();
    };
    // Pictures and screenshots of the run go to a private folder, removed after a run that
    // passed (a failed run's replay script writes there again).
    std::string scratch =
        (std::filesystem::temp_directory_path() / "petcare-monkey-XXXXXX").string();
    if (::mkdtemp(scratch.data())) probes.scratchFolder = scratch;
    probes.guidedOnly = std::getenv("PETCARE_MONKEY_GUIDED_ONLY") != nullptr;
    pc::Monkey monkey(app, options.seed, probes);
    const pc::MonkeyResult& r = monkey.run(options.monkey);
    std::string args = "--headless --seed " + std::to_string(options.seed) + " --size " +
                       std::to_string(options.width) + "x" + std::to_string(options.height) +
                       " --ads " + options.ads;
    // PETCARE_MONKEY_SCRIPT names a file for the replay script of any run, passed or not.
    if (const char* keep = std::getenv("PETCARE_MONKEY_SCRIPT"); keep && *keep)
        std::ofstream(keep) << monkey.replayScript(args);
    if (r.ok) {
        std::error_code ec;
        if (!probes.scratchFolder.empty()) std::filesystem::remove_all(probes.scratchFolder, ec);
        std::cout << monkey.summaryJson() << "\n" << monkey.screensJson() << "\n";
        return 0;
    }
    std::cerr << "petcare: monkey seed " << options.seed << ", event " << r.events << " ("
              << r.failedEvent << "): " << r.failure << "\n";
    std::cout << monkey.replayScript(args);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    pc::AppOptions options;
    try {
        options = pc::parseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "petcare: %s\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(pc::usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("petcare %s\n", PETCARE_VERSION);
        return 0;
    }
    // The runner's scripts print back to back in virtual time: no delay unless one is set.
    pc::ParentSettings defaults;
    if (options.headless) defaults.printDelaySeconds = 0;
    options.settings =
        pc::loadSettings(defaults, pc::settingsFiles(), options.settingFlags, std::cerr);
    if (!options.headless) return pc::runDesktop(options);

    std::ifstream file;
    if (options.script) {
        // A file or a pipe: a folder reads as nothing and a device may never end.
        struct stat st {};
        if (::stat(options.script->c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
            !S_ISFIFO(st.st_mode)) {
            std::fprintf(stderr, "petcare: script %s is not a file\n", options.script->c_str());
            return 2;
        }
        file.open(*options.script);
        if (!file) {
            std::fprintf(stderr, "petcare: cannot read script %s\n", options.script->c_str());
            return 2;
        }
    }
    pc::HeadlessApp app(options);
    if (!app.launcherError().empty())
        std::fprintf(stderr, "petcare: warning: %s\n", app.launcherError().c_str());
    if (options.monkey) return runMonkey(app, options);
    pc::Runner runner(app, std::cout, std::cerr);
    return runner.run(options.script ? static_cast<std::istream&>(file) : std::cin);
}
