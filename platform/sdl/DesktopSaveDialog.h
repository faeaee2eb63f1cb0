#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ports/AppDialogPort.h"
#include "engine/ports/SaveDialogPort.h"

namespace pc {

// The desktop's save dialog: the desktop portal's file chooser when the session bus has one,
// else the system's file chooser (zenity or kdialog) on a display, else the app's own dialog
// (a name typed into the folder, never replacing a file there). Nothing is written without a
// person's answer: with none of them the save is cancelled. The dialogs and the writing run
// on a worker thread so the app keeps running; the app's own dialog is shown, and results are
// handed back, on the main thread by poll(). Files are written whole or not at all.
class DesktopSaveDialog : public SaveDialogPort {
  public:
    struct Options {
        bool useChooser = true;  // false, or PETCARE_NO_FILE_CHOOSER set: no portal, no chooser
        std::string home;        // empty: $HOME, else the password database's home
        std::string configHome;  // empty: configFolder(home)
        std::string folder;      // where the dialog opens; empty: the Pictures folder
    };

    DesktopSaveDialog();
    explicit DesktopSaveDialog(Options options);
    // Ends running choosers and waits for the workers; undelivered results are dropped.
    ~DesktopSaveDialog() override;
    DesktopSaveDialog(const DesktopSaveDialog&) = delete;
    DesktopSaveDialog& operator=(const DesktopSaveDialog&) = delete;

    void save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
              std::function<void(const std::string& savedPath)> done) override;
    // A failed write is also reported on standard error, naming the folder.
    void saveTelling(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                     std::function<void(SaveOutcome, const std::string&)> done) override;
    // The app's own dialog, asked when neither the portal nor a chooser answers (null: none).
    void setAppDialog(AppDialogPort* dialog);
    // Shows waiting questions in the app's own dialog and runs the callbacks of finished
    // saves; call from the app loop (the main thread).
    void poll();
    // Polls until every save started so far has finished (for tests and exit).
    void finish();

    // The user's Pictures folder: XDG_PICTURES_DIR of <configHome>/user-dirs.dirs, else
    // <home>/Pictures; "" when `home` is "". Not created here.
    static std::string picturesFolder(const std::string& home, const std::string& configHome);
    // The configuration folder: an absolute XDG_CONFIG_HOME, else <home>/.config ("" when
    // `home` is "").
    static std::string configFolder(const std::string& home);
    // picturesFolder() of this user's home (HOME, else the password database): "" when there
    // is none, so that nothing is read from or written to a folder others can write.
    static std::string defaultPicturesFolder();
    // `name` with its folder parts removed; a name that is empty or only dots becomes
    // "picture.jpg".
    static std::string plainName(const std::string& name);
    // Writes `bytes` to a temporary file in the folder of `path`, flushes it to disk and
    // renames it to `path` (replacing a file there). False, with nothing left behind, on failure.
    static bool writeWhole(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // Writes `bytes` into `folder` (created if missing) as `name`, or "stem (2).ext",
    // "stem (3).ext", ... when taken; never replaces a file. The path written, or "".
    static std::string writeUnique(const std::string& folder, const std::string& name,
                                   const std::vector<std::uint8_t>& bytes);

  private:
    struct Result {
        std::function<void(SaveOutcome, const std::string&)> done;
        SaveOutcome outcome;
        std::string path;
    };
    // The worker: asks where (or picks the Pictures folder), writes; the outcome and the
    // path written ("" unless saved), or the place that could not be written on failure.
    std::pair<SaveOutcome, std::string> work(const std::vector<std::uint8_t>& bytes,
                                             const std::string& defaultName);
    // The path the chooser answered (nullopt: cancelled), or "" when no chooser could run.
    std::optional<std::string> runChooser(const std::string& suggested);
    // The name typed into the app's own dialog (nullopt: cancelled, or no dialog); waits for
    // the main thread to show it.
    std::optional<std::string> askInApp(const std::string& folder, const std::string& name);
    void showNextAsk();  // main thread

    Options options_;
    std::mutex mutex_;
    std::deque<Result> results_;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::vector<Worker> workers_;  // touched by the main thread only
    std::vector<int> children_;    // chooser processes running now
    bool closing_ = false;
    std::atomic<bool> closingFlag_{false};  // closing_, for the portal's wait
    // Questions for the app's own dialog, oldest first; the front one is shown.
    struct Ask {
        std::string folder, name;
        bool shown = false, answered = false;
        std::optional<std::string> answer;
    };
    AppDialogPort* appDialog_ = nullptr;
    std::deque<std::shared_ptr<Ask>> asks_;
    std::condition_variable answered_;
};

}  // namespace pc
