/*
 * Checks printing of a result element, the size helpers behind it and the default picture file
 * name. The print tests give ResultScreen a recording port; printElement starts a job from it, and
 * that job notes the element's scale and the area for each page added. Test elements wrap a unit
 * box in a container, so local size and screen scale can be chosen separately. The element is
 * inspected again after the call, because a changed scale may last only while pages are being
 * added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/library/LibraryParser.h"
#include "engine/ports/PicturePort.h"
#include "engine/ports/PrintPort.h"
#include "engine/ports/SaveDialogPort.h"
#include "shell/result/DisplaySize.h"
#include "shell/result/ResultScreen.h"

using namespace pc;

namespace {

// The scale is the one in force when the page was added. The area is in the element's local
// coordinates, so at scale 0.72 a 576 x 720 page shows up as 800 x 1000.
struct PrintedPage {
    double scaleX, scaleY;
    Rect area;
};

// Records the pages of the jobs it starts; a page size of nullopt stands for a cancelled dialog.
class RecordingPrint : public PrintPort {
  public:
    std::optional<Rect> page = Rect{0, 0, 576, 720};
    std::vector<PrintedPage> pages;
    int sent = 0;

    // A null job is how the port reports a cancelled dialog. The job keeps a reference to this
    // recorder, which must therefore outlive it.
    std::unique_ptr<PrintJob> start() override {
        if (!page) return nullptr;
        return std::make_unique<Job>(*this);
    }

  private:
    struct Job : PrintJob {
        explicit Job(RecordingPrint& p) : p(p) {}
        double pageWidth() const override { return p.page->w; }
        double pageHeight() const override { return p.page->h; }
        // Copies the scales at once: the element has its old scales back by the time a test can
        // look.
        void addPage(const DisplayObject& e, const Rect& area) override {
            p.pages.push_back({e.scaleX(), e.scaleY(), area});
        }
        void send() override { ++p.sent; }
        RecordingPrint& p;
    };
};

// Fills a constructor argument of ResultScreen; the print tests draw no picture.
struct NoPicture : PicturePort {
    std::vector<std::uint8_t> drawJpeg(const DisplayObject&, int, int, std::uint32_t,
                                       int) override {
        return {};
    }
};
struct NoSave : SaveDialogPort {
    void save(std::vector<std::uint8_t>, const std::string&,
              std::function<void(const std::string&)>) override {}
};

// A picture element whose content is one box of the given local size, at the given scale.
std::shared_ptr<Container> element(double w, double h, double sx = 1, double sy = 1) {
    // Parsed once and shared by all elements. The aliasing shared_ptr below points at the drawing
    // but shares ownership of the library, so the drawing cannot outlive its owner.
    static auto lib = std::make_shared<Library>(parseLibrary("drawing unit box 0 0 1 1\n"));
    auto box = std::make_shared<Shape>(std::shared_ptr<const Drawing>(lib, lib->drawing("unit")));
    // The box is 1 x 1, so its scale is also its size in the container's coordinates.
    box->setScaleX(w);
    box->setScaleY(h);
    auto e = std::make_shared<Container>();
    e->addChild(box);
    e->setScaleX(sx);
    e->setScaleY(sy);
    return e;
}

struct PrintCase {
    // Holds spaces, which a gtest name may not, so the suite names its cases by index instead.
    const char* what;
    double w, h, sx, sy;  // element: local size and scale
    double pageW, pageH;
    double printScaleX, printScaleY;  // the scale while pages are added
    // Expected page areas in printing order, in local coordinates.
    std::vector<Rect> areas;
};

class PrintPaging : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintPaging, FitsToThePageWidthPagesDownAndRestores) {
    const PrintCase& c = GetParam();
    RecordingPrint print;
    print.page = Rect{0, 0, c.pageW, c.pageH};
    NoPicture picture;
    NoSave save;
    ResultScreen result(picture, save, print);
    auto e = element(c.w, c.h, c.sx, c.sy);
    // Measured before printing, to compare with the size afterwards.
    const double width = DisplaySize::width(*e), height = DisplaySize::height(*e);

    EXPECT_EQ(result.printElement(*e), ResultScreen::PrintOutcome::printed);

    EXPECT_EQ(print.sent, 1);
    // An assertion, not an expectation, since the loop below indexes both lists.
    ASSERT_EQ(print.pages.size(), c.areas.size());
    for (size_t i = 0; i < c.areas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(print.pages[i].scaleX, c.printScaleX);
        EXPECT_DOUBLE_EQ(print.pages[i].scaleY, c.printScaleY);
        EXPECT_NEAR(print.pages[i].area.x, c.areas[i].x, 1e-9);
        EXPECT_NEAR(print.pages[i].area.y, c.areas[i].y, 1e-9);
        EXPECT_NEAR(print.pages[i].area.w, c.areas[i].w, 1e-9);
        EXPECT_NEAR(print.pages[i].area.h, c.areas[i].h, 1e-9);
    }
    // Compared exactly: the old scales have to come back as they were, without rounding from
    // multiplying and dividing again.
    EXPECT_EQ(e->scaleX(), c.sx);
    EXPECT_EQ(e->scaleY(), c.sy);
    EXPECT_DOUBLE_EQ(DisplaySize::width(*e), width);
    EXPECT_DOUBLE_EQ(DisplaySize::height(*e), height);
}

// The factor is page width over screen width, and never enlarges. In the fourth case 1600 at scale
// 0.5 is 800 on screen, 576 / 800 = 0.72, and 0.5 * 0.72 = 0.36; the page then covers 576 / 0.36 =
// 1600 by 720 / 0.36 = 2000. In the squashed case both axes print at 0.5, although y was 0.5 and x
// was 1 on screen, so 300 / 0.5 = 600 units fit on a page and a height of 1600 takes three.
// Mirroring keeps its sign in the scale, while the area stays positive.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintPaging,
    ::testing::Values(PrintCase{"wide picture scales to the page",
                                800,
                                480,
                                1,
                                1,
                                576,
                                720,
                                0.72,
                                0.72,
                                {{0, 0, 800, 1000}}},
                      PrintCase{"narrower element prints unchanged",
                                400,
                                300,
                                1,
                                1,
                                576,
                                720,
                                1,
                                1,
                                {{0, 0, 576, 720}}},
                      PrintCase{"tall element pages downwards",
                                400,
                                2000,
                                1,
                                1,
                                576,
                                720,
                                1,
                                1,
                                {{0, 0, 576, 720}, {0, 720, 576, 720}, {0, 1440, 576, 720}}},
                      PrintCase{"scaled on screen: its screen width counts",
                                1600,
                                960,
                                0.5,
                                0.5,
                                576,
                                720,
                                0.36,
                                0.36,
                                {{0, 0, 1600, 2000}}},
                      PrintCase{"squashed element keeps its proportions on paper",
                                800,
                                1600,
                                1,
                                0.5,
                                400,
                                300,
                                0.5,
                                0.5,
                                {{0, 0, 800, 600}, {0, 600, 800, 600}, {0, 1200, 800, 600}}},
                      PrintCase{"a mirrored element stays mirrored",
                                800,
                                480,
                                -1,
                                1,
                                576,
                                720,
                                -0.72,
                                0.72,
                                {{0, 0, 800, 1000}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Print, CancelledDialogChangesNothing) {
    RecordingPrint print;
    // With no page the port returns a null job, which must give cancelled rather than failed.
    print.page.reset();
    NoPicture picture;
    NoSave save;
    ResultScreen result(picture, save, print);
    auto e = element(800, 480);
    EXPECT_EQ(result.printElement(*e), ResultScreen::PrintOutcome::cancelled);
    EXPECT_TRUE(print.pages.empty());
    EXPECT_EQ(e->scaleX(), 1);
    EXPECT_EQ(e->scaleY(), 1);
}

// A page without size, or one so short that the picture needs more than kMaxPages of it,
// sends nothing and leaves the element as it was.
TEST(Print, APageWithoutSizeOrFarTooShortIsNeverFilled) {
    // At a height of 3 the scale is 0.72, so a page holds 3 / 0.72 = 4.17 units and 480 units
    // would need 116 pages. No page may be recorded at all, so the count has to be judged before
    // the first addPage.
    for (Rect page :
         {Rect{0, 0, 0, 720}, Rect{0, 0, 576, 0}, Rect{0, 0, 576, 1e-9}, Rect{0, 0, 576, 3}}) {
        RecordingPrint print;
        print.page = page;
        NoPicture picture;
        NoSave save;
        ResultScreen result(picture, save, print);
        auto e = element(800, 480);
        EXPECT_EQ(result.printElement(*e), ResultScreen::PrintOutcome::failed);
        EXPECT_TRUE(print.pages.empty());
        EXPECT_EQ(print.sent, 0);
        EXPECT_EQ(e->scaleX(), 1);
    }
}

TEST(DisplaySize, SettingASizeChangesOnlyThatAxisScale) {
    auto e = element(200, 100, 2, 3);
    EXPECT_DOUBLE_EQ(DisplaySize::width(*e), 400);
    EXPECT_DOUBLE_EQ(DisplaySize::height(*e), 300);
    // The scale is the wanted size over the local size: 100 / 200 = 0.5, whatever the scale was
    // before.
    DisplaySize::setWidth(*e, 100);
    EXPECT_DOUBLE_EQ(e->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(e->scaleY(), 3);
    DisplaySize::setHeight(*e, 50);
    EXPECT_DOUBLE_EQ(e->scaleY(), 0.5);
    Container empty;
    DisplaySize::setWidth(empty, 100);  // nothing to size: left alone, no division by zero
    EXPECT_EQ(empty.scaleX(), 1);
}

TEST(ResultScreen, DefaultFileNameFromTheGameName) {
    // The first letter becomes a capital and the extension is added.
    EXPECT_EQ(ResultScreen::pictureFileName("quillamor"), "Quillamor.jpg");
    EXPECT_EQ(ResultScreen::pictureFileName("brevandt"), "Brevandt.jpg");
    EXPECT_EQ(ResultScreen::pictureFileName("tesmuir"), "Tesmuir.jpg");
}

}  // namespace
