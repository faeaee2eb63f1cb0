#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ports/SaveDialogPort.h"

namespace pc {

// The desktop's save dialog: the system's file chooser (zenity or kdialog) when there is one,
// else straight into the user's Pictures folder under a name that overwrites nothing. The
// chooser and the writing run on a worker thread so the app keeps running; results are
// handed back on the main thread by poll(). Files are written whole or not at all.
class DesktopSaveDialog : public SaveDialogPort {
  public:
    struct Options {
        bool useChooser = true;  // false, or PETCARE_NO_FILE_CHOOSER set: never run a chooser
        std::string home;        // empty: $HOME, else the password database's home
        std::string configHome;  // empty: configFolder(home)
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
    // Runs the callbacks of finished saves; call from the app loop (the main thread).
    void poll();
    // Waits until every save started so far has finished, then polls (for tests and exit).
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
};

}  // namespace pc
