#pragma once
// A test on the real app, headless at 800 x 480 on the built packages, driven by runner
// lines: for what the runner's commands cannot see.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/HeadlessApp.h"
#include "platform/headless/runner/Runner.h"

namespace pc::test {

class RealAppTest : public ::testing::Test {
  protected:
    static AppOptions options() {
        AppOptions o;
        o.headless = true;
        o.width = 800;
        o.height = 480;
        o.packageDir = PETCARE_PACKAGE_DIR;
        return o;
    }

    // Runs runner lines; a line that fails ends the test.
    void run(const std::string& lines) {
        std::istringstream in(lines);
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ScriptCommand c;
            if (!parseScriptLine(++n, text, c)) continue;
            ASSERT_TRUE(runner.execute(c)) << text << "\n" << err.str();
        }
    }

    HeadlessApp app{options()};
    std::ostringstream out, err;
    Runner runner{app, out, err};
};

}  // namespace pc::test
