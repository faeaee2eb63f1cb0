#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "platform/common/PackageLoader.h"
#include "platform/sdl/DesktopPrintJob.h"
#include "platform/sdl/DesktopPrintPort.h"
#include "tests/platform/common/TestPaths.h"
#include "tests/platform/sdl/FakeProgram.h"

using namespace pc;
namespace fs = std::filesystem;

namespace {

// Pages and page bitmaps of a PDF, counted in its text (cairo writes objects uncompressed).
int countMatches(const std::string& text, const std::regex& re) {
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}
int pageCount(const std::string& pdf) {
    return countMatches(pdf, std::regex(R"(/Type\s*/Page[^s])"));
}

TEST(DesktopPrint, APdfJobHasOnePageForEveryPageAddedAndNeverOverwrites) {
    auto dir = test::scratchDir("print-pdf");
    test::compileBasic(dir / "basic.pkg");
    AtlasRegistry registry;
    auto pkg = PackageLoader::loadPath((dir / "basic.pkg").string(), &registry);
    auto lib = LoadedPackage::libraryOf(pkg);
    Container element;
    element.addChild(
        std::make_shared<Shape>(std::shared_ptr<const Drawing>(lib, lib->drawing("disc"))));

    DesktopPrintPort port(registry, {false, false, (dir / "out").string()});
    for (int pages : {3, 1}) {
        auto job = port.start();
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->pageWidth(), DesktopPrintPort::kA4Width);
        EXPECT_EQ(job->pageHeight(), DesktopPrintPort::kA4Height);
        Rect area{0, 0, 595, 842};
        for (int i = 0; i < pages; ++i, area.y += area.h) job->addPage(element, area);
        job->send();
    }
    std::string first = test::readAll(dir / "out/Pet Care Trio.pdf");
    std::string second = test::readAll(dir / "out/Pet Care Trio (2).pdf");
    ASSERT_EQ(first.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pageCount(first), 3);
    EXPECT_EQ(pageCount(second), 1);
    // Each page is one bitmap at twice the page's resolution.
    EXPECT_EQ(countMatches(first, std::regex(R"(/Width 1190\b)")), 3);
}

TEST(DesktopPrint, AJobNeverSentOrWithoutPagesWritesNothing) {
    auto dir = test::scratchDir("print-none");
    AtlasRegistry registry;
    DesktopPrintPort port(registry, {false, false, (dir / "out").string()});
    Container element;
    {
        auto job = port.start();
        ASSERT_NE(job, nullptr);
        job->addPage(element, {0, 0, 595, 842});
    }  // dropped unsent
    port.start()->send();
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(DesktopPrint, TheDestinationListOffersThePdfFileAndACancelStartsNoJob) {
    auto dir = test::scratchDir("print-dialog");
    AtlasRegistry registry;
    // The stand-in list answers the first offered destination, or cancels.
    test::FakeProgram zenity(
        dir / "bin", "zenity",
        "[ -f \"$PRINT_CANCEL\" ] && exit 1\n"
        "for a in \"$@\"; do case \"$a\" in --*) ;; *) printf '%s\\n' \"$a\"; exit 0;; esac; done");
    ::setenv("PRINT_CANCEL", (dir / "cancel").c_str(), 1);
    DesktopPrintPort port(registry, {true, false, (dir / "out").string()});
    auto job = port.start();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->pageWidth(), DesktopPrintPort::kA4Width);
    std::ofstream(dir / "cancel") << "";
    EXPECT_EQ(port.start(), nullptr);
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(DesktopPrint, PageSizeFromTheMediaName) {
    struct Case {
        const char* media;
        double w, h;
    };
    for (auto c :
         {Case{"iso_a4_210x297mm", 595, 842}, Case{"na_letter_8.5x11in", 612, 792},
          Case{"na_legal_8.5x14in", 612, 1008}, Case{"A4", 595, 842}, Case{"Letter", 612, 792}}) {
        auto size = DesktopPrintPort::pageSizeOf(c.media);
        ASSERT_TRUE(size) << c.media;
        EXPECT_EQ(size->first, c.w) << c.media;
        EXPECT_EQ(size->second, c.h) << c.media;
    }
    for (const char* bad : {"", "tabloid-ish", "iso_a4_0x297mm", "custom_x_10x10cm"})
        EXPECT_FALSE(DesktopPrintPort::pageSizeOf(bad)) << bad;
}

}  // namespace
