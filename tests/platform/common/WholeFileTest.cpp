#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common/WholeFile.h"

using namespace pc;
namespace fs = std::filesystem;

namespace {
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

fs::path freshDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Names in `dir` other than `keep`.
std::vector<std::string> othersIn(const fs::path& dir, const std::vector<std::string>& keep) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        if (std::find(keep.begin(), keep.end(), n) == keep.end()) out.push_back(n);
    }
    return out;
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

// Links planted where a temporary might go, under the old fixed name or any other, are never
// written through: the victim keeps its bytes and the target gets the new ones.
TEST(WholeFile, APlantedLinkIsNeverFollowed) {
    fs::path dir = freshDir("petcare_wholefile_link");
    fs::path victim = dir / "victim";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, dir / "shot.png.part");
    for (const char* x : {"AAAAAA", "000000", "zzzzzz"})
        fs::create_symlink(victim, dir / (std::string(".shot.png.petcare-") + x));
    ASSERT_TRUE(writeFileWhole((dir / "shot.png").string(), "png!", 4));
    EXPECT_EQ(readAll(victim), "precious");
    EXPECT_EQ(readAll(dir / "shot.png"), "png!");
    EXPECT_TRUE(fs::is_symlink(dir / ".shot.png.petcare-AAAAAA"));  // not ours to remove

    // A link as the target itself is refused, not followed or replaced.
    fs::create_symlink(victim, dir / "link.png");
    EXPECT_FALSE(writeFileWhole((dir / "link.png").string(), "x", 1));
    EXPECT_EQ(readAll(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    fs::remove_all(dir);
}

// A temporary whose writer died (its lock is free) goes at the next write into the folder;
// one a running writer holds stays, and so do other files that only look alike.
TEST(WholeFile, StaleTemporariesGoAtTheNextWriteAndFailuresLeaveNone) {
    fs::path dir = freshDir("petcare_wholefile_stale");
    TemporaryFile dead = createTemporaryBeside((dir / "a.jpg").string());
    ASSERT_GE(dead.fd, 0);
    ::close(dead.fd);  // as a kill -9 leaves it
    TemporaryFile live = createTemporaryBeside((dir / "b.jpg").string());
    ASSERT_GE(live.fd, 0);
    std::ofstream(dir / ".c.jpg.petcare-") << "not ours";
    std::ofstream(dir / "c.jpg.XXXXXX") << "not ours";
    ASSERT_TRUE(writeFileWhole((dir / "d.jpg").string(), "d", 1));
    EXPECT_FALSE(fs::exists(dead.path));
    EXPECT_TRUE(fs::exists(live.path));
    ::close(live.fd);
    ::unlink(live.path.c_str());
    EXPECT_EQ(othersIn(dir, {"d.jpg"}).size(), 2U);

    // A write that fails (a read-only folder) leaves nothing.
    fs::path ro = freshDir("petcare_wholefile_ro");
    if (::geteuid() != 0) {
        fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(writeFileWhole((ro / "e.jpg").string(), "e", 1));
        fs::permissions(ro, fs::perms::owner_all);
        EXPECT_TRUE(othersIn(ro, {}).empty());
    }
    fs::remove_all(dir);
    fs::remove_all(ro);
}
