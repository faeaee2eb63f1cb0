// Games that cannot be loaded (a cut-off package, another game's package under this id):
// the host shows its picture, the back button still works, and the reason is one line on
// standard error and an entry of the runner's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/HeadlessApp.h"
#include "platform/headless/runner/Runner.h"

using namespace pc;
namespace fs = std::filesystem;

TEST(LoadFailure, TheHostShowsItsPictureAndTellsWhy) {
    const fs::path dir = fs::temp_directory_path() / "petcare-load-failure";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path built = PETCARE_PACKAGE_DIR;
    fs::copy_file(built / "launcher.pkg", dir / "launcher.pkg");
    fs::copy_file(built / "111.pkg", dir / "112.pkg");  // the puppy under the horse's id
    {
        // Cut off a little after the entry table, so that the first entry lies outside.
        std::ifstream in(built / "113.pkg", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto u32 = [&](size_t at) {
            return static_cast<size_t>(static_cast<unsigned char>(bytes[at])) |
                   static_cast<size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
                   static_cast<size_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
                   static_cast<size_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
        };
        size_t end = 16;
        for (size_t i = 0, n = u32(12); i < n; ++i) end += 4 + u32(end) + 8 + 8 + 4;
        std::ofstream(dir / "113.pkg", std::ios::binary) << bytes.substr(0, end + 100);
    }
    struct Case {
        const char* icon;
        const char* reason;
    };
    for (const Case& c : {Case{"icon113", "bad package 113.pkg: entry library.txt lies outside"},
                          Case{"icon112", "bad package 112.pkg: holds package '111', not '112'"}}) {
        AppOptions o;
        o.headless = true;
        o.packageDir = dir.string();
        HeadlessApp app(o);
        std::ostringstream out, err;
        std::istringstream script(std::string("wait 100\ntap stage/") + c.icon +
                                  "\nwait 1000\n"
                                  "expect stage/loadFailed.exists == 1\nexpect game.exists == 0\n"
                                  "log\ntap stage/s2\nexpect stage/game1.exists == 0\n"
                                  "expect stage/loadFailed.exists == 0\n");
        testing::internal::CaptureStderr();
        const int status = Runner(app, out, err).run(script);
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0) << c.icon << ": " << err.str();
        EXPECT_NE(out.str().find(std::string(R"({"loadFailed":{"id":")") + (c.icon + 4) +
                                 R"(","error":")" + c.reason),
                  std::string::npos)
            << out.str();
        EXPECT_EQ(stderrText.rfind("petcare: game ", 0), 0U) << stderrText;
        EXPECT_NE(stderrText.find(c.reason), std::string::npos) << stderrText;
        EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
    }
    fs::remove_all(dir);
}
