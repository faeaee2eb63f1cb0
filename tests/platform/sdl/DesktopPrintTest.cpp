/*
 * Checks desktop printing from choosing a destination to the finished PDF. A DesktopPrintPort
 * hands out a job, pages are added to it from a display tree, and send() writes a file into a
 * folder or passes the bytes to a save dialog. The first tests build jobs directly with a folder
 * destination; later ones go through the port with a fake app dialog, save dialog or zenity
 * program. The dialog tests change process-wide environment variables to decide which dialog can
 * be reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <regex>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "platform/common/PackageLoader.h"
#include "platform/sdl/DesktopPrintJob.h"
#include "platform/sdl/DesktopPrintLibraries.h"
#include "platform/sdl/DesktopPrintPort.h"
#include "tests/platform/common/TestPaths.h"
#include "tests/platform/sdl/FakeProgram.h"

using namespace pc;
namespace fs = std::filesystem;

namespace {

// Pages and page bitmaps of a PDF, counted in its text (cairo writes objects uncompressed).
int countMatches(const std::string& text, const std::regex& re) {
    // A default-constructed regex iterator is the end marker, so the distance between the two is
    // the number of matches.
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}
int pageCount(const std::string& pdf) {
    // The [^s] keeps the /Pages tree node out of the count, which would otherwise make a
    // three-page file count as four or more.
    return countMatches(pdf, std::regex(R"(/Type\s*/Page[^s])"));
}

TEST(DesktopPrint, APdfJobHasOnePageForEveryPageAddedAndNeverOverwrites) {
    auto dir = test::scratchDir("print-pdf");
    test::compileBasic(dir / "basic.pkg");
    AtlasRegistry registry;
    auto pkg = PackageLoader::loadPath((dir / "basic.pkg").string(), &registry);
    auto lib = LoadedPackage::libraryOf(pkg);
    Container element;
    // The aliasing shared_ptr points at the drawing but shares ownership of the library, so the
    // drawing stays valid as long as the shape does.
    element.addChild(
        std::make_shared<Shape>(std::shared_ptr<const Drawing>(lib, lib->drawing("disc"))));

    DesktopPrintLibraries libs;
    DesktopPrintJob::Destination toFolder;
    toFolder.folder = (dir / "out").string();
    // Two jobs go to the same folder under the same title; the second must get " (2)" and leave
    // the first file's three pages alone.
    for (int pages : {3, 1}) {
        auto job = std::make_unique<DesktopPrintJob>(libs, registry, DesktopPrintPort::kA4Width,
                                                     DesktopPrintPort::kA4Height, toFolder);
        Rect area{0, 0, 595, 842};
        // The area moves down one page height each time, so y is 0, 842 and 1684 for the three
        // pages. At 595 points wide and twice the resolution, each bitmap is 1190 pixels across.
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

// Covers both halves: a job with a page that is destroyed without send(), and a sent job with no
// pages. Even the output folder must not be created.
TEST(DesktopPrint, AJobNeverSentOrWithoutPagesWritesNothing) {
    auto dir = test::scratchDir("print-none");
    AtlasRegistry registry;
    DesktopPrintLibraries libs;
    DesktopPrintJob::Destination toFolder;
    toFolder.folder = (dir / "out").string();
    Container element;
    {
        DesktopPrintJob job(libs, registry, 595, 842, toFolder);
        job.addPage(element, {0, 0, 595, 842});
    }  // dropped unsent
    DesktopPrintJob(libs, registry, 595, 842, toFolder).send();
    EXPECT_FALSE(fs::exists(dir / "out"));
}

// The app's own dialog, answering a list with the index of a name (or a cancel) and
// recording the lists it was shown.
class PickingAppDialog : public AppDialogPort {
  public:
    std::string answer;  // empty: cancel
    std::vector<std::vector<std::string>> shown;
    // Names play no part in these tests, so this cancels at once rather than leave the caller
    // without an answer.
    void askName(const std::string&, const std::string&, const std::string&,
                 std::function<void(std::optional<std::string>)> done) override {
        done(std::nullopt);
    }
    // Answers before returning, so a test can check the outcome right after send(). The list is
    // recorded first, which means cancelled questions count too.
    void askChoice(const std::string&, const std::vector<std::string>& choices,
                   std::function<void(std::optional<std::size_t>)> done) override {
        shown.push_back(choices);
        auto it = std::find(choices.begin(), choices.end(), answer);
        // An answer missing from the list, such as the empty one, becomes a cancel; "PDF file" in
        // a list of one gives index 0.
        done(it == choices.end() ? std::nullopt : std::optional<std::size_t>(it - choices.begin()));
    }
};

// The save dialog as the PDF file destination: records what it was handed.
struct RecordingSaver : SaveDialogPort {
    std::vector<std::pair<std::string, size_t>> saved;  // name, bytes
    // Keeps the size instead of the bytes and reports back at once, so nothing reaches the disk.
    void save(std::vector<std::uint8_t> bytes, const std::string& name,
              std::function<void(const std::string&)> done) override {
        saved.emplace_back(name, bytes.size());
        done("");
    }
};

TEST(DesktopPrint, WithoutADialogNothingPrintsAndTheAppsDialogAsksOnSending) {
    auto dir = test::scratchDir("print-app-dialog");
    AtlasRegistry registry;
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // With the display and bus variables unset, neither zenity nor the portal can be reached, and
    // no app dialog is set yet.
    DesktopPrintPort port(registry, {true, false, (dir / "out").string()});
    EXPECT_EQ(port.start(), nullptr);  // nobody to ask

    PickingAppDialog app;
    RecordingSaver saver;
    // The port gets bare pointers, so both fakes must stay alive while it prints.
    port.setAppDialog(&app);
    port.setPdfSaver(&saver);
    Container element;
    // Counts finished sends. Before each send the dialog must have been shown exactly that often,
    // 0 and then 1, which proves that start() and addPage() do not ask.
    size_t sends = 0;
    for (const char* answer : {"", "PDF file"}) {
        app.answer = answer;
        auto job = port.start();
        ASSERT_NE(job, nullptr);
        // No destination is known before sending, so the page falls back to A4.
        EXPECT_EQ(job->pageWidth(), DesktopPrintPort::kA4Width);
        job->addPage(element, {0, 0, 595, 842});
        EXPECT_EQ(app.shown.size(), sends);  // asked only on sending
        job->send();
        ++sends;
    }
    ASSERT_EQ(app.shown.size(), 2u);
    EXPECT_EQ(app.shown[0], std::vector<std::string>{"PDF file"});
    // The cancel sent nothing; the PDF file went to the save dialog, which asks for a place.
    ASSERT_EQ(saver.saved.size(), 1u);
    EXPECT_EQ(saver.saved[0].first, "Pet Care Trio.pdf");
    EXPECT_GT(saver.saved[0].second, 0u);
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
    ::setenv("DISPLAY", ":99", 1);           // zenity shows only where there is a display
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");  // no desktop portal: the stand-in answers
    // The script prints its first argument that does not begin with "--", or exits with 1 once the
    // cancel file exists.
    DesktopPrintPort port(registry, {true, false, (dir / "out").string()});
    auto job = port.start();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->pageWidth(), DesktopPrintPort::kA4Width);
    // Creating this file switches the script from answering to cancelling.
    std::ofstream(dir / "cancel") << "";
    // Here the question is put in start() itself, unlike with the app's dialog, so a cancel shows
    // as a null job.
    EXPECT_EQ(port.start(), nullptr);
    EXPECT_FALSE(fs::exists(dir / "out"));
    ::unsetenv("DISPLAY");
}

// Sizes are whole points and compared exactly: 210 mm is 595.28 points and gives 595, 297 mm is
// 841.89 and gives 842, and 8.5 by 14 inches is 612 by 1008. The bare names "A4" and "Letter"
// carry no dimensions but must work as well.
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
    // No size may come from a name without dimensions, a zero width or a unit other than the mm
    // and in used above.
    for (const char* bad : {"", "tabloid-ish", "iso_a4_0x297mm", "custom_x_10x10cm"})
        EXPECT_FALSE(DesktopPrintPort::pageSizeOf(bad)) << bad;
}

}  // namespace
