#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/library/LibraryParser.h"
#include "fuzz/PackageChecksums.h"
#include "platform/common/PackageError.h"
#include "platform/common/PackageFile.h"
#include "platform/common/PackageLoader.h"
#include "platform/common/PackageWriter.h"

namespace pc {
namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Inputs the fuzzers turned up, each fed the way its fuzzer fed it: library-*.txt as library
// text, package-*.bin as package bytes (as they are and with the checksums mended). Each must
// be refused with a load error, never crash or hang.
TEST(FuzzRegressions, EveryFoundInputIsALoadError) {
    int cases = 0;
    for (auto& e : std::filesystem::directory_iterator(PETCARE_FUZZ_REGRESSIONS)) {
        std::string name = e.path().filename().string();
        std::string bytes = readAll(e.path());
        SCOPED_TRACE(name);
        if (name.rfind("library-", 0) == 0) {
            ++cases;
            EXPECT_THROW(parseLibraryFiles({{"library.txt", bytes}}), LibraryError);
            // Inside a package the same text is a package error.
            PackageWriter w;
            w.add("library.txt", bytes);
            w.add("drawings.txt", "");
            auto file = std::make_shared<const PackageFile>(w.bytes(), name);
            EXPECT_THROW(PackageLoader::load(file), PackageError);
        } else if (name.rfind("package-", 0) == 0) {
            ++cases;
            for (const std::string& b : {bytes, fuzz::withFixedChecksums(bytes)})
                EXPECT_THROW(PackageLoader::load(std::make_shared<const PackageFile>(b, name)),
                             PackageError);
        }
    }
    EXPECT_GT(cases, 0) << "no inputs in " << PETCARE_FUZZ_REGRESSIONS;
}

// A frame count in the billions with a clash late in the timeline: the clash is found (and
// quickly: the duplicate-name check used to visit every frame).
TEST(FuzzRegressions, ClashInABillionFrameSymbolNamesItsFrame) {
    std::string text =
        readAll(std::filesystem::path(PETCARE_FUZZ_REGRESSIONS) / "library-billion-frames.txt");
    try {
        parseLibraryFiles({{"library.txt", text}});
        FAIL() << "no error";
    } catch (const LibraryError& e) {
        EXPECT_NE(std::string(e.what()).find("two children named 'twin' in frame 1999999999"),
                  std::string::npos)
            << e.what();
    }
}

// Chains of a hundred thousand symbols, each holding the next, whether closed into a loop by
// the last or not: the checker used to recurse once per link and ran out of stack, and clips
// of an open chain are built recursively at run time; both are load errors now.
TEST(FuzzRegressions, DeepChainsOfSymbolsAreLoadErrors) {
    const int n = 100000;
    for (bool loop : {true, false}) {
        std::string text = "package deep\nscales 1\ndrawing d box 0 0 1 1\n";
        for (int i = 0; i < n; ++i) {
            text += "symbol S" + std::to_string(i) + "\n  layer\n";
            if (i + 1 < n || loop)
                text += "    span 1 instance S" + std::to_string((i + 1) % n) + "\n";
            else
                text += "    span 1 drawing d\n";
            text += "end\n";
        }
        try {
            parseLibraryFiles({{"library.txt", text}});
            FAIL() << "no error, loop " << loop;
        } catch (const LibraryError& e) {
            EXPECT_NE(std::string(e.what()).find("nest deeper than 256 levels"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace pc
