#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/common/WholeFile.h"

using namespace pc;
namespace fs = std::filesystem;

namespace {
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(WholeFile, ReplacesARegularFileAndLeavesNoTemporary) {
    fs::path dir = fs::temp_directory_path() / "petcare_wholefile";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path f = dir / "a.jpg";
    std::ofstream(f) << "old";
    ASSERT_TRUE(writeFileWhole(f.string(), "new!", 4));
    EXPECT_EQ(readAll(f), "new!");
    EXPECT_FALSE(fs::exists(dir / "a.jpg.part"));
    fs::remove_all(dir);
}

// A rename over a device or a folder would replace it; such targets are refused untouched.
TEST(WholeFile, RefusesDevicesFoldersAndMissingFolders) {
    fs::path dir = fs::temp_directory_path() / "petcare_wholefile2";
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    EXPECT_FALSE(writeFileWhole("/dev/null", "x", 1));
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_FALSE(writeFileWhole((dir / "sub").string(), "x", 1));
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    EXPECT_FALSE(writeFileWhole((dir / "none" / "a.jpg").string(), "x", 1));
    EXPECT_FALSE(fs::exists(dir / "none"));
    fs::remove_all(dir);
}
