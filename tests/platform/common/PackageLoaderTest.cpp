/*
 * Builds a small package, damages copies of it in memory and checks that loading either works or
 * ends in a PackageError with the exact reason. Damage comes in two kinds: raw byte changes, which
 * the container checks must catch, and entries rewritten through PackageWriter, which pass those
 * checks and reach the parsers behind them. The remaining tests cover ownership in the atlas
 * registry, pages that fail only when decoded, and paths that are not regular files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "platform/common/PackageLoader.h"
#include "platform/common/PackageWriter.h"
#include "platform/common/PngCodec.h"
#include "tests/platform/common/TestPaths.h"

using namespace pc;

namespace {

// The fixture package's entries, to rebuild variants of it.
std::vector<std::pair<std::string, std::string>> entriesOf(const PackageFile& f) {
    // Copies every entry, so the result stays valid after a PackageFile built only for the call is
    // gone, as happens in the loops below.
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& n : f.entryNames()) out.emplace_back(n, std::string(f.entry(n)));
    return out;
}

// Each test gets a freshly compiled package, both on disk and in bytes; the damaged variants are
// made from copies, so bytes keeps the good version.
class PackageLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::scratchDir("loader");
        test::compileBasic(dir / "basic.pkg");
        bytes = test::readAll(dir / "basic.pkg");
    }
    // Loads bytes as "t.pkg" and returns the error message, or "" when it loads.
    static std::string loadError(std::string b) {
        // Only PackageError is caught. Any other exception escapes to the caller, which is how the
        // hostile input test notices one.
        try {
            PackageLoader::load(std::make_shared<const PackageFile>(std::move(b), "t.pkg"));
            return "";
        } catch (const PackageError& e) {
            return e.what();
        }
    }
    // The fixture with one entry replaced.
    std::string withEntry(const std::string& name, const std::string& content) const {
        // Writing the package anew keeps the container consistent with the changed content, so the
        // load gets past the checksums to the content itself. A name that matches no entry changes
        // nothing.
        PackageWriter w;
        for (auto& [n, data] : entriesOf(PackageFile(bytes, "basic.pkg")))
            w.add(n, n == name ? content : data);
        return w.bytes();
    }
    std::filesystem::path dir;
    std::string bytes;
};

TEST_F(PackageLoaderTest, LoadsAndRegistersItsAtlas) {
    AtlasRegistry registry;
    auto pkg = PackageLoader::loadPath((dir / "basic.pkg").string(), &registry);
    int atlas = pkg->library().drawing("ball")->atlas;
    EXPECT_GT(atlas, 0);
    EXPECT_EQ(registry.find(atlas), pkg);
    EXPECT_EQ(registry.findLibrary(&pkg->library()), pkg);
    // The library handed out keeps the package alive; the registry holds it weakly.
    auto lib = LoadedPackage::libraryOf(pkg);
    pkg.reset();
    EXPECT_TRUE(registry.find(atlas));
    lib.reset();
    EXPECT_FALSE(registry.find(atlas));
}

TEST_F(PackageLoaderTest, ContainerFaultsAreErrorsWithTheirReason) {
    PackageFile good(bytes, "t.pkg");
    size_t pageAt = good.info("atlas/1x/0.png")->offset;
    std::string flipped = bytes;
    // Offset 40 lies within the page's data, so the table stays intact and the checksum has to
    // notice the single changed bit.
    flipped[pageAt + 40] ^= 0x20;
    std::string version = bytes;
    version[8] = 2;
    std::string count = bytes;
    // Byte 12 belongs to the entry count: 200 claims more entries than the table holds.
    count[12] = static_cast<char>(200);

    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // Cutting 10 bytes off the end leaves the table whole, but its entry for sounds/beep.wav then
    // reaches past the end of the file.
    const std::vector<Case> cases = {
        {"empty", "", "bad package t.pkg: not a package (wrong magic)"},
        {"magic", "PCTPKG\0\2" + bytes.substr(8), "bad package t.pkg: not a package (wrong magic)"},
        {"version", version, "bad package t.pkg: format version 2, expected 1"},
        {"count", count, "bad package t.pkg: entry table is truncated"},
        {"truncated", bytes.substr(0, bytes.size() - 10),
         "bad package t.pkg: entry sounds/beep.wav lies outside the file"},
        {"flipped", flipped, "bad package t.pkg: entry atlas/1x/0.png fails its checksum"},
    };
    for (auto& c : cases) EXPECT_EQ(loadError(c.bytes), c.message) << c.what;
    // The untouched bytes load, so the errors above come from the damage alone.
    EXPECT_EQ(loadError(bytes), "");
}

TEST_F(PackageLoaderTest, ContentFaultsAreLoadErrors) {
    std::string manifest(PackageFile(bytes, "b").entry("drawings.txt"));
    // Works on a copy of the manifest. The name must be present, and the first match of name plus
    // space must be its own line. The newline is kept, so the other lines keep the numbers that
    // the messages quote.
    auto replaceLine = [&](const std::string& name, const std::string& line) {
        std::string m = manifest;
        size_t at = m.find(name + " ");
        size_t end = m.find('\n', at);
        return m.replace(at, end - at, line);
    };
    struct Case {
        const char* what;
        std::string entry, content, message;
    };
    // Each altered line breaks one rule and keeps the rest valid, so that the intended check is
    // the one that answers. In the mask overflow case the width is 2^62 and the height 4: their
    // product is 2^64, which wraps to 0 in 64 bits and would look like an empty mask that fits.
    const std::vector<Case> cases = {
        {"bad PNG", "atlas/1x/0.png", "not a png at all, just text padding it out",
         "bad package t.pkg: entry atlas/1x/0.png: not a PNG"},
        {"library", "library.txt", "drawing a box 0 0 0 0\n",
         "bad package t.pkg: library.txt:1: drawing box 'a' has no area"},
        {"unknown drawing", "drawings.txt",
         manifest + "ghost 0 0 1 1 0 0 0 0 -1 0 0 0 0 -1 0 0 0 0\n",
         "bad package t.pkg: drawings.txt:6: drawing 'ghost' is not in the library"},
        {"missing line", "drawings.txt", replaceLine("zone", ""),
         "bad package t.pkg: drawings.txt has no line for drawing 'zone'"},
        {"fields", "drawings.txt", replaceLine("ball", "ball 1 2 3"),
         "bad package t.pkg: drawings.txt:1: expected 19 fields"},
        {"region outside", "drawings.txt",
         replaceLine("ball", "ball -20 -20 40 40 0 40 40 0 0 9000 2 40 40 0 166 2 80 80"),
         "bad package t.pkg: drawings.txt:1: region lies outside its atlas page"},
        {"missing page", "drawings.txt",
         replaceLine("ball", "ball -20 -20 40 40 0 40 40 0 3 86 2 40 40 0 166 2 80 80"),
         "bad package t.pkg: drawings.txt:1: atlas page 3 at 1x is missing"},
        {"mask outside", "drawings.txt",
         replaceLine("ball", "ball -20 -20 40 40 0 4000 4000 0 0 86 2 40 40 0 166 2 80 80"),
         "bad package t.pkg: drawings.txt:1: mask lies outside masks.bin"},
        {"mask overflow", "drawings.txt",
         replaceLine("ball",
                     "ball -20 -20 40 40 0 4611686018427387904 4 0 0 86 2 40 40 0 166 2 80 80"),
         "bad package t.pkg: drawings.txt:1: mask lies outside masks.bin"},
        {"nan bounds", "drawings.txt",
         replaceLine("ball", "ball nan -20 40 40 0 40 40 0 0 86 2 40 40 0 166 2 80 80"),
         "bad package t.pkg: drawings.txt:1: bad bounds"},
    };
    for (auto& c : cases) EXPECT_EQ(loadError(withEntry(c.entry, c.content)), c.message) << c.what;
    // An entry that is absent altogether.
    PackageWriter w;
    for (auto& [n, data] : entriesOf(PackageFile(bytes, "b")))
        if (n != "sounds/beep.wav") w.add(n, data);
    EXPECT_EQ(loadError(w.bytes()), "bad package t.pkg: entry sounds/beep.wav is missing");
}

TEST_F(PackageLoaderTest, PixelsThatDoNotDecodeGiveNoPage) {
    // A PNG whose header is sound but whose image data is cut short loads, then yields no page.
    std::string png(PackageFile(bytes, "b").entry("atlas/1x/0.png"));
    // The first argument of page picks the atlas scale and the second the page, so cutting the 1x
    // picture to 60 bytes leaves page(1, 0) readable, and scale index 5 does not exist.
    auto pkg = PackageLoader::load(std::make_shared<const PackageFile>(
        withEntry("atlas/1x/0.png", png.substr(0, 60)), "t.pkg"));
    EXPECT_EQ(pkg->page(0, 0), nullptr);
    EXPECT_TRUE(pkg->decodePage(0, 0).empty());
    EXPECT_NE(pkg->page(1, 0), nullptr);
    EXPECT_EQ(pkg->decodePage(1, 0).rgba, pkg->page(1, 0)->rgba);
    EXPECT_EQ(pkg->page(5, 0), nullptr);
}

TEST_F(PackageLoaderTest, HostileBytesNeverCrash) {
    // Every truncation of the header and table, and a flipped bit at every table byte.
    size_t tableEnd = bytes.find("package basicpkg");
    for (size_t n = 0; n < tableEnd + 8; ++n) EXPECT_NE(loadError(bytes.substr(0, n)), "") << n;
    // Bits 0 and 7 change a byte by 1 and by 128, giving both slight and large errors in the
    // fields.
    for (size_t i = 0; i < tableEnd; ++i)
        for (int bit : {0, 7}) {
            std::string b = bytes;
            b[i] ^= static_cast<char>(1 << bit);
            loadError(b);  // must only ever throw PackageError
        }
    EXPECT_NE(loadError(bytes.substr(0, bytes.size() / 2)), "");

    // Damaged manifests and libraries inside a sound container: a load error or a load, never
    // another exception or a crash.
    std::mt19937 rng(11);
    PackageFile f(bytes, "b");
    for (const char* entry : {"drawings.txt", "library.txt"}) {
        std::string original(f.entry(entry));
        // Digits, signs, exponents, separators, line breaks and the letters of nan, so that many
        // damaged lines still look almost valid.
        const std::string alphabet = "0123456789 -.\n#xe+9abnan";
        for (int round = 0; round < 300; ++round) {
            // Starting from the original each round keeps the damage at three bytes or fewer. The
            // generator runs on across rounds and entries, so a failing round is repeated by
            // running the loops from the start.
            std::string text = original;
            for (int k = 0; k < 3; ++k)
                text[rng() % text.size()] = alphabet[rng() % alphabet.size()];
            EXPECT_NO_THROW(loadError(withEntry(entry, text))) << entry << " round " << round;
        }
    }
}

// A missing file, a folder and a FIFO in a package's place are refused at once (a FIFO must
// not hang the open).
TEST_F(PackageLoaderTest, MissingOrIrregularFileIsAnError) {
    std::filesystem::create_directories(dir / "folder.pkg");
    // Must succeed, because a FIFO that was not created would give the same message as a missing
    // file and the case would pass untested.
    ASSERT_EQ(::mkfifo((dir / "fifo.pkg").c_str(), 0600), 0);
    for (const char* name : {"nope.pkg", "folder.pkg", "fifo.pkg"}) {
        try {
            PackageLoader::loadPath((dir / name).string());
            // Reached only when the load did not throw.
            ADD_FAILURE() << name;
        } catch (const PackageError& e) {
            // The message starts with the bare file name and ends with the full path.
            EXPECT_EQ(std::string(e.what()), std::string("bad package ") + name + ": cannot open " +
                                                 (dir / name).string());
        }
    }
}

}  // namespace
