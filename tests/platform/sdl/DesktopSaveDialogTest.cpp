/*
 * Drives DesktopSaveDialog against throwaway home folders and compares both the path reported and
 * the files left on disk. A save is queued with save(), and finish() must run before the results
 * are read, because the done callback and the writing are over only then. The question goes to a
 * scripted in-app dialog or to a fake zenity placed first on PATH. In the callback, an empty path
 * stands for a cancelled or failed save. Other tests call the static helpers for folder lookup,
 * name cleaning and writing directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/DesktopSaveDialog.h"
#include "tests/platform/sdl/FakeProgram.h"

using namespace pc;
namespace fs = std::filesystem;

namespace {

// A fresh home folder for one test.
fs::path freshHome(const std::string& name) {
    // The process id keeps test processes running at the same time out of each other's folders.
    // Removing the folder first clears what an earlier process with the same id may have left.
    auto dir =
        fs::temp_directory_path() / ("petcare-save-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be opened reads as an empty string, so a missing file fails a comparison with
// expected bytes rather than throwing.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Folders are listed as well as files, with paths relative to dir, so a stray empty folder also
// breaks an exact comparison. The folder itself must exist, since the iterator throws otherwise.
std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (auto& e : fs::recursive_directory_iterator(dir))
        names.insert(fs::relative(e.path(), dir).string());
    return names;
}

// The leading false is what sets these options apart from those of the zenity test, which passes
// true.
DesktopSaveDialog::Options noChooser(const fs::path& home) {
    return {false, home.string(), (home / ".config").string(), ""};
}

// The app's own dialog, answering from a list: a name, or nullopt for a cancel. It records
// what it was shown.
class ScriptedAppDialog : public AppDialogPort {
  public:
    // Taken from the front, one for each question. Once the list is empty, every further question
    // is answered as a cancel.
    std::vector<std::optional<std::string>> answers;
    std::vector<std::string> asked;  // "place|suggestion"
    void askName(const std::string&, const std::string& place, const std::string& name,
                 std::function<void(std::optional<std::string>)> done) override {
        asked.push_back(place + "|" + name);
        auto answer = answers.empty() ? std::nullopt : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        // Answers before askName returns, so no test has to wait for a person.
        done(answer);
    }
    void askChoice(const std::string&, const std::vector<std::string>&,
                   std::function<void(std::optional<std::size_t>)> done) override {
        done(std::nullopt);
    }
};

TEST(DesktopSaveDialog, WithNothingToAskAPersonNothingIsWritten) {
    auto home = freshHome("nobody");
    DesktopSaveDialog dialog(noChooser(home));
    std::vector<std::string> saved;
    dialog.save({1, 2, 3}, "Tesmuir.jpg", [&](const std::string& p) { saved.push_back(p); });
    dialog.finish();
    // Exactly one call with an empty path: the caller is told that nothing was saved, and told
    // once.
    EXPECT_EQ(saved, std::vector<std::string>{""});
    EXPECT_EQ(filesIn(home), std::set<std::string>{});
}

TEST(DesktopSaveDialog, TheAppsOwnDialogNamesTheFileInPicturesAndNeverOverwrites) {
    auto home = freshHome("in-app");
    DesktopSaveDialog dialog(noChooser(home));
    ScriptedAppDialog app;
    // The suggestion kept, the same name again, a typed name, a name
    // with folder parts, a cancel.
    app.answers = {"Tesmuir.jpg", "Tesmuir.jpg", "my lion.jpg", "../../up.jpg", std::nullopt};
    dialog.setAppDialog(&app);
    std::vector<std::string> saved;
    auto done = [&](const std::string& p) { saved.push_back(p); };
    // Each save holds the single byte i, so a file's content tells which save wrote it: "\1" is
    // the first and "\2" the second, which proves that the repeated name left the first file
    // alone.
    for (std::uint8_t i = 1; i <= 5; ++i) {
        dialog.save({i}, "Tesmuir.jpg", done);
        dialog.finish();  // one at a time, so that the answers go in order
    }
    const auto pics = home / "Pictures";
    // The repeated name gets " (2)" before its extension, "../../up.jpg" loses its folder parts
    // and lands in Pictures, and the cancel reports an empty path.
    EXPECT_EQ(saved, (std::vector<std::string>{
                         (pics / "Tesmuir.jpg").string(), (pics / "Tesmuir (2).jpg").string(),
                         (pics / "my lion.jpg").string(), (pics / "up.jpg").string(), ""}));
    EXPECT_EQ(readAll(pics / "Tesmuir.jpg"), "\1");
    EXPECT_EQ(readAll(pics / "Tesmuir (2).jpg"), "\2");
    EXPECT_EQ(app.asked.front(), "In " + pics.string() + "|Tesmuir.jpg");
    // Nothing half-written or temporary stays behind.
    EXPECT_EQ(filesIn(home),
              (std::set<std::string>{"Pictures", "Pictures/Tesmuir.jpg", "Pictures/Tesmuir (2).jpg",
                                     "Pictures/my lion.jpg", "Pictures/up.jpg"}));
}

TEST(DesktopSaveDialog, ClosingWhileTheAppsDialogWaitsCancelsTheSave) {
    auto home = freshHome("closing");
    // Declared outside the block because the callback refers to it and must still find it while
    // the dialog is being destroyed.
    std::vector<std::string> saved;
    {
        DesktopSaveDialog dialog(noChooser(home));
        ScriptedAppDialog app;
        dialog.setAppDialog(&app);
        dialog.save({1}, "Tesmuir.jpg", [&](const std::string& p) { saved.push_back(p); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker waits
    }  // never polled: the question was never shown
    // No call at all, unlike a cancel given by a person, which reports an empty path.
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(filesIn(home), std::set<std::string>{});
}

TEST(DesktopSaveDialog, PicturesFolderFromTheUserDirectories) {
    struct Case {
        const char* line;
        std::string expected;  // relative to home
    };
    auto home = freshHome("dirs");
    // Leading spaces are accepted and a trailing slash is dropped. A relative path, the home
    // folder itself and a commented line all fall back to Pictures.
    for (const Case& c : {Case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"", "Bilder"},
                          Case{"  XDG_PICTURES_DIR=\"$HOME/My Pictures/\"", "My Pictures"},
                          Case{"XDG_PICTURES_DIR=relative/path", "Pictures"},
                          Case{"XDG_PICTURES_DIR=\"$HOME/\"", "Pictures"},
                          Case{"# XDG_PICTURES_DIR=\"$HOME/Commented\"", "Pictures"}}) {
        fs::create_directories(home / ".config");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read. Each round replaces the previous content.
        std::ofstream(home / ".config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                       << c.line << "\n";
        EXPECT_EQ(DesktopSaveDialog::picturesFolder(home.string(), (home / ".config").string()),
                  (home / c.expected).string())
            << c.line;
    }
    EXPECT_EQ(DesktopSaveDialog::picturesFolder(home.string(), (home / "none").string()),
              (home / "Pictures").string());
}

// Without HOME the folder comes from the password database, never from the shared temporary
// folder, where anyone could plant a .config/user-dirs.dirs; with no home at all there is
// no folder (the save fails) rather than a guessed one.
TEST(DesktopSaveDialog, WithoutHomeNoConfigurationIsReadFromASharedFolder) {
    const char* saved = std::getenv("HOME");
    // Copied because changing the environment may invalidate the pointer from getenv; afterwards
    // that pointer only tells whether HOME was set.
    const std::string before = saved ? saved : "";
    const std::string shared = fs::temp_directory_path().string();
    ::unsetenv("XDG_CONFIG_HOME");
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
        if (home) {
            ::setenv("HOME", home, 1);
        } else {
            ::unsetenv("HOME");
        }
        std::string folder = DesktopSaveDialog::defaultPicturesFolder();
        // rfind from position 0 tests for a prefix. An empty folder also passes, for an account
        // with no home.
        EXPECT_TRUE(folder.empty() || folder.rfind(shared, 0) != 0) << folder;
        EXPECT_TRUE(DesktopSaveDialog::configFolder("").empty());
    }
    if (saved) ::setenv("HOME", before.c_str(), 1);
    EXPECT_EQ(DesktopSaveDialog::picturesFolder("", shared + "/.config"), "");
    EXPECT_EQ(DesktopSaveDialog::writeUnique("", "a.jpg", {1}), "");
}

TEST(DesktopSaveDialog, AFailedWriteLeavesNothingAndReportsNoPath) {
    auto home = freshHome("fail");
    // A regular file in the path makes creating the folder fail even for root, which permissions
    // would not.
    std::ofstream(home / "blocker") << "a file where the folder should be";
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config/user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"$HOME/blocker/Pictures\"\n";
    DesktopSaveDialog dialog(noChooser(home));
    ScriptedAppDialog app;
    // A name is given, so the empty path below comes from the failed write and not from a cancel.
    app.answers = {"Brevandt.jpg"};
    dialog.setAppDialog(&app);
    std::vector<std::string> saved;
    dialog.save({1, 2, 3}, "Brevandt.jpg", [&](const std::string& p) { saved.push_back(p); });
    dialog.finish();
    EXPECT_EQ(saved, std::vector<std::string>{""});
    EXPECT_EQ(filesIn(home),
              (std::set<std::string>{"blocker", ".config", ".config/user-dirs.dirs"}));
}

TEST(DesktopSaveDialog, NamesStayInsideTheFolderAndChosenPathsAreReplacedWhole) {
    EXPECT_EQ(DesktopSaveDialog::plainName("../../etc/Quillamor.jpg"), "Quillamor.jpg");
    EXPECT_EQ(DesktopSaveDialog::plainName(".."), "picture.jpg");
    EXPECT_EQ(DesktopSaveDialog::plainName(""), "picture.jpg");

    auto home = freshHome("whole");
    auto target = home / "chosen.jpg";
    // Longer than the new content, so any old bytes left behind would show.
    std::ofstream(target) << "old picture";
    ASSERT_TRUE(DesktopSaveDialog::writeWhole(target.string(), {'n', 'e', 'w'}));
    EXPECT_EQ(readAll(target), "new");
    // Missing parent folders are not created; the write just fails.
    EXPECT_FALSE(DesktopSaveDialog::writeWhole((home / "missing/folder/x.jpg").string(), {1}));
    EXPECT_EQ(filesIn(home), std::set<std::string>{"chosen.jpg"});
}

TEST(DesktopSaveDialog, TheChooserGetsTheSuggestionAsOneArgumentAndItsAnswerIsUsed) {
    auto home = freshHome("chooser");
    // Spaces and shell syntax in the name show that the answer is used as plain text, character
    // for character.
    auto chosen = home / "elsewhere $(touch pwned) x.jpg";
    // The stand-in records its arguments one a line, then answers with a path or a cancel.
    test::FakeProgram zenity(home / "bin", "zenity",
                             "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$HOME_LOG\"; done\n"
                             "[ -f \"$HOME_CANCEL\" ] && exit 1\n"
                             "printf '%s\\n' \"$HOME_ANSWER\"");
    ::setenv("HOME_LOG", (home / "args.txt").c_str(), 1);
    ::setenv("HOME_ANSWER", chosen.c_str(), 1);
    ::setenv("HOME_CANCEL", (home / "cancel").c_str(), 1);
    ::setenv("DISPLAY", ":99", 0);           // choosers run only where they have a display
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");  // no desktop portal: the stand-in answers
    DesktopSaveDialog dialog({true, home.string(), (home / ".config").string(), ""});
    std::vector<std::string> saved;
    auto done = [&](const std::string& p) { saved.push_back(p); };

    dialog.save({7, 8}, "Quillamor.jpg", done);
    dialog.finish();
    // From here the script exits with 1 before printing a path. It logs its arguments first, so
    // this run is recorded too.
    std::ofstream(home / "cancel") << "";
    dialog.save({9}, "Quillamor.jpg", done);
    dialog.finish();

    EXPECT_EQ(saved, (std::vector<std::string>{chosen.string(), ""}));
    // Octal escapes: "\10" is the byte 8.
    EXPECT_EQ(readAll(chosen), "\7\10");
    EXPECT_FALSE(fs::exists(home / "pwned"));
    const std::string suggestion = "--filename=" + (home / "Pictures/Quillamor.jpg").string();
    // The log is appended to, so both runs appear. The suggestion is the same twice because the
    // first picture went elsewhere and the name is still free in Pictures.
    EXPECT_EQ(readAll(home / "args.txt"),
              "--file-selection\n--save\n--confirm-overwrite\n" + suggestion + "\n" +
                  "--file-selection\n--save\n--confirm-overwrite\n" + suggestion + "\n");
    // The cancelled save wrote nothing anywhere.
    EXPECT_EQ(filesIn(home / "Pictures"), std::set<std::string>{});
}

}  // namespace
