#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/common/PackageLoader.h"
#include "tests/platform/common/TestPaths.h"

using namespace pc;

namespace {

// Pages and sounds are read from the package file when used, not at load.
class PackageReadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::scratchDir("package-read");
        path = dir / "basic.pkg";
        test::compileBasic(path);
        bytes = test::readAll(path);
    }
    // The file's bytes with one byte of an entry flipped.
    std::string flippedIn(const std::string& entry) const {
        std::string b = bytes;
        b[PackageFile(bytes, "b").info(entry)->offset + 40] ^= 0x10;
        return b;
    }
    // Rewrites the file in place (same inode: what an open descriptor sees).
    void rewriteInPlace(const std::string& b) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << b;
    }
    std::filesystem::path dir, path;
    std::string bytes;
};

// A file rewritten under the app: the damaged page is not drawn and the damaged sound not
// played, without a crash; what is intact still reads.
TEST_F(PackageReadTest, EntriesDamagedSinceTheLoadAreRefused) {
    PackageFile good(bytes, "b");
    std::string flipped = bytes;
    for (const char* entry : {"atlas/1x/0.png", "sounds/beep.wav"})
        flipped[good.info(entry)->offset + 40] ^= 0x10;
    struct Case {
        const char* what;
        std::string bytes;
        bool otherPageReads;
    };
    const std::vector<Case> cases = {
        {"flipped bytes", flipped, true},
        {"cut inside the page", bytes.substr(0, good.info("atlas/1x/0.png")->offset + 10), false},
        {"emptied", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rewriteInPlace(bytes);
        auto pkg = PackageLoader::loadPath(path.string());
        Image page1 = pkg->decodePage(1, 0);
        ASSERT_FALSE(page1.empty());
        ASSERT_FALSE(pkg->sound("beep").empty());
        rewriteInPlace(c.bytes);
        EXPECT_TRUE(pkg->decodePage(0, 0).empty());
        EXPECT_EQ(pkg->page(0, 0), nullptr);
        pkg->stage(0, 0);
        std::shared_ptr<const Image> staged;
        EXPECT_TRUE(pkg->takeStaged(0, 0, staged));
        EXPECT_EQ(staged, nullptr);
        EXPECT_TRUE(pkg->sound("beep").empty());
        EXPECT_EQ(pkg->decodePage(1, 0).rgba == page1.rgba, c.otherPageReads);
        EXPECT_GT(pkg->soundLengthMs("beep"), 0);  // known from the load
        try {
            pkg->file().entry("atlas/1x/0.png");
            ADD_FAILURE() << "damaged entry read";
        } catch (const PackageError& e) {
            EXPECT_EQ(
                std::string(e.what()).rfind("bad package basic.pkg: entry atlas/1x/0.png ", 0), 0u)
                << e.what();
        }
    }
}

// A file renamed over the package (an upgrade) leaves the loaded package reading the file it
// checked; the next load reads the new one.
TEST_F(PackageReadTest, AFileRenamedOverItKeepsTheOldOneReadable) {
    auto pkg = PackageLoader::loadPath(path.string());
    Image before = pkg->decodePage(0, 0);
    std::string beep = pkg->sound("beep");
    std::string other = bytes;
    other[PackageFile(bytes, "b").info("sounds/beep.wav")->offset + 40] ^= 0x10;
    test::writeAll(dir / "new.pkg", other);
    std::filesystem::rename(dir / "new.pkg", path);
    EXPECT_EQ(pkg->decodePage(0, 0).rgba, before.rgba);
    EXPECT_EQ(pkg->sound("beep"), beep);
    EXPECT_THROW(PackageLoader::loadPath(path.string()), PackageError);  // the new one is bad
}

// Each drawing's mask answers as its bytes in masks.bin, at every pixel and just outside.
TEST_F(PackageReadTest, MasksAnswerAsTheirBytes) {
    auto pkg = PackageLoader::loadPath(path.string());
    const std::string masks = pkg->file().entry("masks.bin");
    const std::string manifest = pkg->file().entry("drawings.txt");
    std::istringstream lines(manifest);
    int checked = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream w(line);
        std::string name;
        double x, y, bw, bh;
        int hit;
        long mw, mh, off;
        if (!(w >> name >> x >> y >> bw >> bh >> hit >> mw >> mh >> off) || mw == 0) continue;
        const auto& mask = pkg->library().drawing(name)->mask;
        ASSERT_TRUE(mask) << name;
        for (long py = -1; py <= mh; ++py)
            for (long px = -1; px <= mw; ++px) {
                bool inside = px >= 0 && py >= 0 && px < mw && py < mh;
                bool want = inside && masks[off + py * mw + px] != 0;
                ASSERT_EQ(mask->test(static_cast<int>(px), static_cast<int>(py)), want)
                    << name << " " << px << "," << py;
            }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
