/*
 * Runs the asset compiler on small modules and checks the packages it writes. The good cases load
 * the result with PackageLoader and compare bounds, hit masks, atlas regions and sounds with what
 * the sources describe; others compare whole files, to show that output is repeatable and the
 * cache changes nothing. The fault cases write a broken module and expect an error that starts
 * with file and line, and no package left behind. Each test works in a scratch folder of its own
 * name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/common/PackageLoader.h"
#include "tests/platform/common/TestPaths.h"
#include "tools/assetc/AssetCompiler.h"

using namespace pc;
namespace fs = std::filesystem;

namespace {

// A region with its padding on one atlas page; x1 and y1 lie just past the end, so boxes that only
// touch do not overlap.
struct Box {
    int page, x0, y0, x1, y1;
};

TEST(AssetCompiler, CompilesBoundsMasksAndPackedRegions) {
    auto dir = test::scratchDir("assetc-basic");
    test::compileBasic(dir / "basic.pkg");
    auto pkg = PackageLoader::loadPath((dir / "basic.pkg").string());
    const Library& lib = pkg->library();
    EXPECT_EQ(lib.packageName, "basicpkg");

    // Element bounds are the ink extents; a whole file's are its viewBox.
    EXPECT_EQ(lib.drawing("square")->bounds, (Rect{10, 20, 40, 30}));
    EXPECT_EQ(lib.drawing("disc")->bounds, (Rect{100, 10, 80, 80}));
    EXPECT_EQ(lib.drawing("ball")->bounds, (Rect{-20, -20, 40, 40}));
    EXPECT_EQ(lib.drawing("zone")->bounds, (Rect{-10, -10, 20, 20}));

    // The disc's mask follows the circle, not its box.
    const Drawing* disc = lib.drawing("disc");
    ASSERT_TRUE(disc->mask);
    EXPECT_EQ(disc->mask->width(), 80);
    EXPECT_TRUE(disc->covers({140, 50}));
    // The circle has its centre at (140, 50) and radius 40. This point is 38 off on both axes,
    // about 54 from the centre: inside the bounds but outside the circle.
    EXPECT_FALSE(disc->covers({102, 12}));
    EXPECT_FALSE(disc->covers({178, 88}));

    // A hit area drawn fully transparent still takes taps over its shape and has no pixels.
    const Drawing* pad = lib.drawing("pad");
    EXPECT_TRUE(pad->hitOnly);
    EXPECT_TRUE(pad->covers({61, 61}));
    EXPECT_TRUE(pad->covers({79, 79}));
    // A page of -1 marks a drawing without pixels at that scale.
    for (auto& r : pad->regions) EXPECT_EQ(r.page, -1);
    // Boxes have no mask and no pixels.
    EXPECT_FALSE(lib.drawing("zone")->mask);
    EXPECT_EQ(lib.drawing("zone")->regions[0].page, -1);

    // Regions: scale times the size, inside their page, never overlapping (padding included).
    for (size_t si = 0; si < lib.scales.size(); ++si) {
        int scale = lib.scales[si];
        std::vector<Box> boxes;
        for (auto& [name, d] : lib.drawings) {
            // A drawing has one region per scale, in the order of lib.scales, so the same index
            // serves both.
            const TextureRegion& r = d.regions[si];
            if (r.page < 0) continue;
            EXPECT_EQ(r.w, static_cast<int>(d.bounds.w * scale)) << name;
            EXPECT_EQ(r.h, static_cast<int>(d.bounds.h * scale)) << name;
            auto* info = pkg->pageInfo(si, r.page);
            ASSERT_TRUE(info);
            // Two pixels of padding lie on every side of the art, so it can start no nearer to the
            // page edge than 2.
            EXPECT_GE(r.x, 2);
            EXPECT_GE(r.y, 2);
            EXPECT_LE(r.x + r.w + 2, info->width) << name;
            EXPECT_LE(r.y + r.h + 2, info->height) << name;
            boxes.push_back({r.page, r.x - 2, r.y - 2, r.x + r.w + 2, r.y + r.h + 2});
        }
        // Only drawings with pixels are counted; pad and zone were skipped above. Without this
        // check an empty list would pass the overlap test.
        EXPECT_EQ(boxes.size(), 3u);
        // Each pair must be on different pages or apart on one axis. As both boxes include their
        // padding, art side by side on a page is at least 2 + 2 = 4 pixels apart.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(boxes[i].page != boxes[j].page || boxes[i].x1 <= boxes[j].x0 ||
                            boxes[j].x1 <= boxes[i].x0 || boxes[i].y1 <= boxes[j].y0 ||
                            boxes[j].y1 <= boxes[i].y0);
    }

    // The atlas holds the art: the disc's centre is its blue, straight alpha.
    const TextureRegion& r = disc->regions[0];
    const Image* page = pkg->page(0, r.page);
    ASSERT_TRUE(page);
    const std::uint8_t* px = page->pixel(r.x + 40, r.y + 40);
    EXPECT_EQ(px[0], 0x20);
    EXPECT_EQ(px[2], 0xd0);
    EXPECT_EQ(px[3], 255);
    // Sounds are stored as whole WAV files, header included.
    EXPECT_EQ(pkg->sound("beep").substr(0, 4), "RIFF");
}

// The fixture's Scene (made by code) shows square and ball; disc is placed by no symbol. Each
// owner's drawings get pages of their own, and the same input gives the same bytes.
TEST(AssetCompiler, PacksEachOwnersDrawingsOnTheirOwnPagesRepeatably) {
    auto dir = test::scratchDir("assetc-groups");
    test::compileBasic(dir / "a.pkg");
    test::compileBasic(dir / "b.pkg");
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The two packages come from separate compiles, so anything that varies between runs, such as
    // a time or an unstable order, would show here.
    EXPECT_EQ(bytes(dir / "a.pkg"), bytes(dir / "b.pkg"));
    auto pkg = PackageLoader::loadPath((dir / "a.pkg").string());
    const Library& lib = pkg->library();
    for (size_t si = 0; si < lib.scales.size(); ++si) {
        int square = lib.drawing("square")->regions[si].page;
        EXPECT_EQ(lib.drawing("ball")->regions[si].page, square);
        EXPECT_NE(lib.drawing("disc")->regions[si].page, square);
        // One page for square and ball together and one for disc, at every scale.
        EXPECT_EQ(pkg->pageCount(si), 2u);
    }
}

TEST(AssetCompiler, UnchangedSvgsComeFromTheCache) {
    auto dir = test::scratchDir("assetc-cache");
    // Both compiles share the cache folder but write different packages, so the second can save
    // work only through the cache.
    auto first = test::compileBasic(dir / "a.pkg", (dir / "cache").string());
    EXPECT_EQ(first.rasterised(), 4);
    auto second = test::compileBasic(dir / "b.pkg", (dir / "cache").string());
    EXPECT_EQ(second.rasterised(), 0);
    EXPECT_EQ(second.cached(), 4);
    // A drawing taken from the cache must give the same bytes as one freshly rasterised.
    EXPECT_EQ(test::readAll(dir / "a.pkg"), test::readAll(dir / "b.pkg"));
}

// Valid, with the single id r, so that asking for #zz fails on the id and not on the file.
const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 50">
  <rect id="r" x="5" y="5" width="10" height="10"/>
</svg>
)";

// One broken module: the text of library.txt, further files by their path within the module, and
// the start of the message it must cause.
struct FaultCase {
    const char* name;
    std::string library;
    std::vector<std::pair<std::string, std::string>> files;
    std::string expected;  // FILE:LINE: message start, FILE relative to the module folder
};

std::string wav16() {
    // The lengths are given because the text contains zero bytes; without them the string would
    // end at the first one.
    std::string fmt("\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00", 16);
    return std::string("RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00", 20) + fmt +
           std::string("data\x04\x00\x00\x00\x00\x00\x00\x00", 12);
}

TEST(AssetCompiler, ReportsEveryFaultWithFileAndLineAndWritesNothing) {
    std::string wav8 = wav16();
    // The format block starts at byte 20, so this is byte 14 within it. The header stays well
    // formed and only the sample size is refused.
    wav8[34] = 8;  // bits per sample
    const std::vector<FaultCase> cases = {
        {"library", "scales 1\nwobble 3\n", {}, "library.txt:2: unknown statement 'wobble'"},
        {"extraFile",
         "scales 1\n",
         {{"library/b.txt", "symbol S\n  layer\n    span 1 drawing nope\nend\n"}},
         "library/b.txt:3: unknown drawing 'nope'"},
        {"missingSvg",
         "\ndrawing a art/none.svg\n",
         {},
         "library.txt:2: missing SVG file art/none.svg"},
        {"malformedSvg",
         "drawing a art/bad.svg\n",
         {{"art/bad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<rect>\n"}},
         "art/bad.svg:3: "},
        {"notSvg", "drawing a art/bad.svg\n", {{"art/bad.svg", "hello"}}, "art/bad.svg:1: "},
        {"unknownId",
         "drawing a art/ok.svg\ndrawing b \"art/ok.svg#zz\"\n",
         {{"art/ok.svg", kSvg}},
         "library.txt:2: no element #zz in art/ok.svg"},
        {"missingSound",
         "sound s sounds/none.wav\n",
         {},
         "library.txt:1: missing sound file sounds/none.wav"},
        {"badWav",
         "\n\nsound s sounds/x.wav\n",
         {{"sounds/x.wav", wav8}},
         "library.txt:3: bad WAV"},
        {"notWav",
         "sound s sounds/x.wav\n",
         {{"sounds/x.wav", "RIFF...."}},
         "library.txt:1: bad WAV"},
    };
    for (auto& c : cases) {
        auto dir = test::scratchDir(std::string("assetc-fault-") + c.name);
        auto module = dir / "mod";
        test::writeAll(module / "library.txt", c.library);
        for (auto& [rel, text] : c.files) test::writeAll(module / rel, text);
        AssetCompiler compiler({module.string(), (dir / "out.pkg").string(), "", ""});
        try {
            compiler.compile();
            // Reached only if compile() returned; a fault has to throw.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const LibraryError& e) {
            std::string want = module.string() + "/" + c.expected;
            // Compares just the start, as long as the expected text, since messages may go on
            // after it.
            EXPECT_EQ(std::string(e.what()).substr(0, want.size()), want) << c.name;
        }
        EXPECT_FALSE(fs::exists(dir / "out.pkg")) << c.name;
        // The temporary file must be gone as well, not only the finished package.
        EXPECT_FALSE(fs::exists(dir / "out.pkg.tmp")) << c.name;
    }
}

TEST(AssetCompiler, SoundsAreFoundInTheGeneratedFolderToo) {
    auto dir = test::scratchDir("assetc-generated");
    test::writeAll(dir / "mod/library.txt", "sound s sounds/g.wav\n");
    // The same relative path as in the library text, but under the generated folder, the third
    // option; the module itself has no such file.
    test::writeAll(dir / "gen/sounds/g.wav", wav16());
    AssetCompiler compiler(
        {(dir / "mod").string(), (dir / "out.pkg").string(), (dir / "gen").string(), ""});
    compiler.compile();
    EXPECT_EQ(compiler.packageName(), "mod");  // no package line: the folder name
    // The sound comes back byte for byte.
    EXPECT_EQ(PackageLoader::loadPath((dir / "out.pkg").string())->sound("s"), wav16());
}

TEST(AssetCompiler, CommandLineExitsWithOneAndPrintsTheFault) {
    auto dir = test::scratchDir("assetc-cli");
    test::writeAll(dir / "mod/library.txt", "package p\ndrawing a art/none.svg\n");
    // The shell enters the scratch folder first, so the module is given as plain mod and the
    // message starts with that relative path. The tool's own path must still be valid from there.
    // Standard error goes to a file so that it can be read afterwards.
    std::string cmd = std::string("cd '") + dir.string() + "' && '" + PETCARE_ASSETC +
                      "' mod -o out.pkg 2> err.txt";
    int rc = std::system(cmd.c_str());
    // system returns a wait status, not the exit code; the code may be taken from it only if the
    // process ended normally.
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    // 48 is the length of the expected text, so whatever follows it, such as a line end, is
    // ignored.
    EXPECT_EQ(test::readAll(dir / "err.txt").substr(0, 48),
              "mod/library.txt:2: missing SVG file art/none.svg");
    EXPECT_FALSE(fs::exists(dir / "out.pkg"));
}

}  // namespace
