// Runner lines with hostile numbers and sizes: each ends promptly with exit 2 and a message
// that names its line, never a hang, an abort or "ok".
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "app/HeadlessApp.h"
#include "platform/headless/runner/Runner.h"

using namespace pc;

namespace {

// Options for a headless app of 800 x 480; the resize lines in the scripts start from this size.
AppOptions headless() {
    AppOptions o;
    o.headless = true;
    o.width = 800;
    o.height = 480;
    o.packageDir = PETCARE_PACKAGE_DIR;
    return o;
}

struct Case {
    std::string script;
    const char* message;  // the start of standard error
};

}  // namespace

TEST(RunnerInput, OutOfRangeNumbersAndSizesAreLineErrors) {
    // The text "wait " adds 5 characters to a full line of digits, so with the limit of 4096 the
    // line has 4101. Its number is out of range as well; expecting the length message means that
    // the length is checked before the number is read.
    const std::string longLine = "wait " + std::string(Runner::kMaxLineLength, '1');
    // In the rows with a leading "wait 10" the bad line is the second, which shows that lines are
    // counted from 1. "tap nan,10" is not taken as a point, so its message is the one about paths.
    // A size can also be too small: 100x100 is refused, while the test below accepts 160x120.
    const Case cases[] = {
        {"wait 99999999999999", "line 1: wait takes milliseconds from 0 to 3600000, not"},
        {"wait 1e308", "line 1: wait takes milliseconds"},
        {"wait inf", "line 1: wait takes milliseconds"},
        {"wait nan", "line 1: wait takes milliseconds"},
        {"wait -1", "line 1: wait takes milliseconds"},
        {"rub stage 2000000000", "line 1: rub takes a whole number of moves from 0 to 10000"},
        {"rub stage 1e12", "line 1: rub takes a whole number"},
        {"rub stage 2.5", "line 1: rub takes a whole number"},
        {"resize 100000x100000\nshot never.png", "line 1: resize takes a screen size WxH"},
        {"resize nanxnan\nshot never.png", "line 1: resize takes a screen size WxH"},
        {"resize 1e20x1e20", "line 1: resize takes a screen size WxH"},
        {"resize 100x100", "line 1: resize takes a screen size WxH"},
        {"dialog print 1x0.000000001", "line 1: dialog print takes a page size WxH in points"},
        {"dialog print infx720", "line 1: dialog print takes a page size WxH in points"},
        {"tap nan,10", "line 1: a path starts with 'stage' or 'game'"},
        {"tap 1e300,10", "line 1: a path starts with 'stage' or 'game'"},
        {"wait 10\nexpect stage.x == nan", "line 2: 'nan' is not a number"},
        {"wait 10\n" + longLine, "line 2: a line is longer than 4096 characters"},
    };
    for (const Case& c : cases) {
        // A new app for each row, so nothing a refused line leaves behind can affect the next.
        HeadlessApp app(headless());
        std::ostringstream out, err;
        std::istringstream in(c.script);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Runner(app, out, err).run(in), 2) << c.script;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.script;
        EXPECT_EQ(err.str().rfind(c.message, 0), 0U) << c.script << "\n" << err.str();
        // Exit status 2 alone is not enough: the output must not report success either.
        EXPECT_EQ(out.str().find("\"result\":\"ok\""), std::string::npos) << c.script;
    }
}

// The largest values accepted still run, and end.
TEST(RunnerInput, TheLimitsThemselvesRun) {
    // One app runs all five lines in turn: an hour's wait, the most moves for a rub, the largest
    // and the smallest screen tried here, and a page only 1 point high.
    HeadlessApp app(headless());
    std::ostringstream out, err;
    std::istringstream in(
        "wait 3600000\nrub stage 10000\nresize 4096x4096\nresize 160x120\n"
        "dialog print 14400x1\n");
    EXPECT_EQ(Runner(app, out, err).run(in), 0) << err.str();
}
