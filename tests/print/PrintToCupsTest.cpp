// Prints through the desktop print port to the CUPS server in CUPS_SERVER (a private cupsd
// that print_test.sh starts), naming the queue in PETCARE_TEST_PRINTER. The script checks
// what arrived; these tests only drive the dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/library/LibraryParser.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/common/SoftwarePicturePort.h"
#include "platform/sdl/DesktopPrintPort.h"
#include "shell/result/ResultScreen.h"
#include "tests/platform/sdl/FakeProgram.h"

using namespace pc;

namespace {

std::string printer() {
    const char* p = std::getenv("PETCARE_TEST_PRINTER");
    return p ? p : "";
}

// The app's own dialog picking a destination by name; "" cancels.
class PickingAppDialog : public AppDialogPort {
  public:
    explicit PickingAppDialog(std::string answer) : answer_(std::move(answer)) {}
    void askName(const std::string&, const std::string&, const std::string&,
                 std::function<void(std::optional<std::string>)> done) override {
        done(std::nullopt);
    }
    void askChoice(const std::string&, const std::vector<std::string>& choices,
                   std::function<void(std::optional<std::size_t>)> done) override {
        auto it = std::find(choices.begin(), choices.end(), answer_);
        done(it == choices.end() ? std::nullopt : std::optional<std::size_t>(it - choices.begin()));
    }

  private:
    std::string answer_;
};

struct NoSave : SaveDialogPort {
    void save(std::vector<std::uint8_t>, const std::string&,
              std::function<void(const std::string&)> done) override {
        done("");
    }
};

// A picture 1000 x 2000: on a Letter page (612 x 792 points) it is fitted to the width and
// takes two pages.
struct Picture {
    Picture()
        : library(std::make_shared<const Library>(
              parseLibrary("drawing tall box 0 0 1000 2000\n", "print-test"))),
          element(std::make_shared<Container>()) {
        element->addChild(std::make_shared<Shape>(
            std::shared_ptr<const Drawing>(library, library->drawing("tall"))));
    }
    std::shared_ptr<const Library> library;
    std::shared_ptr<Container> element;
};

// Prints the picture the way the result screen does.
ResultScreen::PrintOutcome printPicture(DesktopPrintPort& port, AtlasRegistry& registry) {
    Picture picture;
    SoftwarePicturePort pictures(registry);
    NoSave save;
    ResultScreen screen(pictures, save, port);
    return screen.printElement(*picture.element);
}

class PrintToCups : public ::testing::Test {
  protected:
    void SetUp() override {
        if (printer().empty()) GTEST_SKIP() << "run by print_test.sh";
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");  // no desktop portal
    }
    AtlasRegistry registry;
};

TEST_F(PrintToCups, TheAppsOwnDialogSendsToThePickedPrinterOnItsPage) {
    PickingAppDialog app(printer());
    DesktopPrintPort port(registry);
    port.setAppDialog(&app);
    EXPECT_EQ(printPicture(port, registry), ResultScreen::PrintOutcome::printed);
}

TEST_F(PrintToCups, ZenitysListSendsToThePickedPrinter) {
    auto dir = std::filesystem::temp_directory_path() / "petcare-print-zenity";
    test::FakeProgram zenity(dir, "zenity", "printf '%s\\n' \"$PETCARE_TEST_PRINTER\"");
    ::setenv("DISPLAY", ":99", 1);
    DesktopPrintPort port(registry);
    EXPECT_EQ(printPicture(port, registry), ResultScreen::PrintOutcome::printed);
}

TEST_F(PrintToCups, ACancelledDialogSendsNothing) {
    PickingAppDialog app("");
    DesktopPrintPort port(registry);
    port.setAppDialog(&app);
    EXPECT_EQ(printPicture(port, registry),
              ResultScreen::PrintOutcome::printed);  // the job starts; the dialog comes on sending
    auto dir = std::filesystem::temp_directory_path() / "petcare-print-zenity-cancel";
    test::FakeProgram zenity(dir, "zenity", "exit 1");
    ::setenv("DISPLAY", ":99", 1);
    DesktopPrintPort listed(registry);
    EXPECT_EQ(printPicture(listed, registry), ResultScreen::PrintOutcome::cancelled);
}

}  // namespace
