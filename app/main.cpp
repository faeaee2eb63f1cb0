#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "app/AppOptions.h"
#include "app/DesktopApp.h"
#include "app/HeadlessApp.h"
#include "platform/headless/runner/Runner.h"

#ifndef PETCARE_VERSION
#define PETCARE_VERSION "0.0.0"
#endif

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
    if (!options.headless) return pc::runDesktop(options);

    std::ifstream file;
    if (options.script) {
        file.open(*options.script);
        if (!file) {
            std::fprintf(stderr, "petcare: cannot read script %s\n", options.script->c_str());
            return 2;
        }
    }
    pc::HeadlessApp app(options);
    if (!app.launcherError().empty()) std::fprintf(stderr, "petcare: warning: %s\n", app.launcherError().c_str());
    pc::Runner runner(app, std::cout, std::cerr);
    return runner.run(options.script ? static_cast<std::istream&>(file) : std::cin);
}
