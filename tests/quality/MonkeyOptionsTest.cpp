/*
 * Checks how the monkey's count and seed are read from the command line, and that a bad count or a
 * forbidden combination throws std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace pc {
namespace {

AppOptions parse(std::vector<std::string> args) {
    // These pointers reach into the strings of args, which is taken by value and so stays alive
    // until parseOptions returns.
    std::vector<char*> argv{const_cast<char*>("petcare")};
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(MonkeyOptions, TakesAPositiveCountInTheHeadlessRunnerOnly) {
    AppOptions o = parse({"--headless", "--monkey", "500", "--seed", "9"});
    EXPECT_EQ(o.monkey, 500);
    EXPECT_EQ(o.seed, 9u);
    // 0 is what the count holds when the option is absent; given explicitly it is refused below.
    EXPECT_EQ(parse({"--headless"}).monkey, 0);

    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--monkey", "0"},
        {"--headless", "--monkey", "-5"},
        {"--headless", "--monkey", "12x"},
        {"--headless", "--monkey"},
        {"--headless", "--monkey", "10", "--script", "a.txt"},
        {"--monkey", "10"},
    };
    for (auto& args : bad) {
        std::string line;
        for (auto& a : args) line += a + " ";
        EXPECT_THROW(parse(args), std::invalid_argument) << line;
    }
}

}  // namespace
}  // namespace pc
