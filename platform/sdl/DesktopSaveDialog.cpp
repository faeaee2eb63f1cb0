/*
 * Saves pictures on worker threads so that the caller does not wait for a dialog or the disk. Each
 * save runs work(), which asks for a place through the portal, a chooser program or the app's own
 * dialog, then writes a temporary file and moves it into place. Results queue under mutex_ until
 * poll() runs their callbacks, and poll() also shows the questions workers are waiting on, so it
 * must be called regularly. The list of workers has no lock: saving, poll() and finish() belong on
 * one thread.
 */
#include "platform/sdl/DesktopSaveDialog.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/common/WholeFile.h"
#include "platform/sdl/ChooserProgram.h"
#include "platform/sdl/DesktopPortal.h"

namespace pc {

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as not set.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

// HOME, else the user's entry in the password database; "" when neither names an absolute
// folder (never a shared one such as /tmp, where anyone could plant a configuration).
std::string homeFolder() {
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return "";
}

// Syncing the folder makes the new name itself survive a power loss, not just the bytes. It is
// best effort: the file is already in place, so a failure is ignored.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary file beside `target` holding `bytes` flushed to disk, still open and locked
// (close it once it is linked or renamed into place); fd -1 on failure, nothing left.
TemporaryFile writeTemporary(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    // The temporary lives in the target's own folder because rename() and link() do not work
    // across file systems.
    removeStaleTemporaries(target.parent_path().string());
    TemporaryFile tmp = createTemporaryBeside(target.string());
    if (tmp.fd < 0) return tmp;
    // A picture is an ordinary file: readable by others, as the user's other pictures.
    if (::fchmod(tmp.fd, 0644) != 0 || !writeAndSync(tmp.fd, bytes.data(), bytes.size())) {
        ::unlink(tmp.path.c_str());
        ::close(tmp.fd);
        return {};
    }
    return tmp;
}

// Unlinks the temporary (when `remove`) and closes it.
void dropTemporary(const TemporaryFile& tmp, bool remove) {
    // `remove` is false after a successful rename, when the temporary's name no longer exists.
    if (remove) ::unlink(tmp.path.c_str());
    ::close(tmp.fd);
}

}  // namespace

DesktopSaveDialog::DesktopSaveDialog() : DesktopSaveDialog(Options{}) {}

// The options are completed here and not changed afterwards, so workers read them without the
// lock.
DesktopSaveDialog::DesktopSaveDialog(Options options) : options_(std::move(options)) {
    if (options_.home.empty()) options_.home = homeFolder();
    if (options_.configHome.empty()) options_.configHome = configFolder(options_.home);
    if (std::getenv("PETCARE_NO_FILE_CHOOSER")) options_.useChooser = false;
}

// Wakes the workers from what they may be waiting on: the portal through closingFlag_, a chooser
// through SIGTERM, an in-app question by marking it answered with no answer. Callbacks of results
// not yet polled are not run.
DesktopSaveDialog::~DesktopSaveDialog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        closingFlag_ = true;  // an open portal dialog is closed
        for (int pid : children_) ::kill(pid, SIGTERM);
        for (auto& ask : asks_) ask->answered = true;  // unanswered: cancelled
    }
    answered_.notify_all();
    // Joined without the lock, because the workers need mutex_ to leave their wait and to queue
    // their results.
    for (auto& w : workers_) w.thread.join();
}

void DesktopSaveDialog::save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                             std::function<void(const std::string&)> done) {
    saveTelling(std::move(bytes), defaultName,
                [done = std::move(done)](SaveOutcome, const std::string& path) {
                    if (done) done(path);
                });
}

// Starts the worker and returns; `done` later runs inside poll(), on the polling thread. On
// failure work() returns the folder it tried, which goes into the message only: the callback gets
// an empty path.
void DesktopSaveDialog::saveTelling(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                                    std::function<void(SaveOutcome, const std::string&)> done) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread t(
        [this, bytes = std::move(bytes), defaultName, done = std::move(done), finished]() mutable {
            auto [outcome, path] = work(bytes, defaultName);
            if (outcome == SaveOutcome::failed) {
                std::fprintf(stderr, "petcare: the picture could not be saved in %s\n",
                             path.empty() ? "any folder (no home folder)" : path.c_str());
                path.clear();
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                results_.push_back({std::move(done), outcome, std::move(path)});
            }
            // Set after the result is queued, so a worker seen as finished has already left its
            // result behind, and joining it takes next to no time.
            finished->store(true);
        });
    workers_.push_back({std::move(t), finished});
}

void DesktopSaveDialog::poll() {
    showNextAsk();
    std::deque<Result> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole queue at once lets the callbacks run without mutex_, so they neither
        // block workers nor deadlock by calling back into this class. A save started by a callback
        // extends workers_ before the loop below walks it.
        ready.swap(results_);
    }
    for (auto& r : ready)
        if (r.done) r.done(r.outcome, r.path);
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void DesktopSaveDialog::finish() {
    // Polling meanwhile shows the questions the workers wait on.
    while (!workers_.empty()) {
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A worker can queue its result after poll() emptied the queue and still be joined in that
    // same poll(); this last call delivers such a result.
    poll();
}

// Runs on a worker thread. An outcome that is neither answered nor cancelled passes the question
// on to the next kind of dialog. A path picked in the portal or a chooser is written with
// writeWhole(), which replaces an existing file, whereas a name typed in the app goes through
// writeUnique(), which takes a free one.
std::pair<SaveOutcome, std::string> DesktopSaveDialog::work(const std::vector<std::uint8_t>& bytes,
                                                            const std::string& defaultName) {
    const std::string folder = options_.folder.empty()
                                   ? picturesFolder(options_.home, options_.configHome)
                                   : options_.folder;
    if (folder.empty()) return {SaveOutcome::failed, ""};
    const std::string name = plainName(defaultName);
    if (options_.useChooser) {
        auto portal = DesktopPortal::saveFile("Save the picture", folder, name, &closingFlag_);
        if (portal.outcome == DesktopPortal::Outcome::Cancelled)
            return {SaveOutcome::cancelled, ""};
        if (portal.outcome == DesktopPortal::Outcome::Answered) {
            if (writeWhole(portal.path, bytes)) return {SaveOutcome::saved, portal.path};
            return {SaveOutcome::failed, fs::path(portal.path).parent_path().string()};
        }
    }
    if (options_.useChooser && ChooserProgram::canShow()) {
        std::error_code ec;
        fs::create_directories(folder, ec);  // so that the chooser can open there
        auto answer = runChooser(folder + "/" + name);
        if (!answer) return {SaveOutcome::cancelled, ""};
        // An empty answer means that no chooser could be run, unlike nullopt, which is a cancel.
        if (!answer->empty()) {
            if (writeWhole(*answer, bytes)) return {SaveOutcome::saved, *answer};
            return {SaveOutcome::failed, fs::path(*answer).parent_path().string()};
        }
    }
    auto typed = askInApp(folder, name);
    if (!typed) return {SaveOutcome::cancelled, ""};
    std::string path = writeUnique(folder, plainName(*typed), bytes);
    if (path.empty()) return {SaveOutcome::failed, folder};
    return {SaveOutcome::saved, path};
}

void DesktopSaveDialog::setAppDialog(AppDialogPort* dialog) {
    std::lock_guard<std::mutex> lock(mutex_);
    appDialog_ = dialog;
}

// Blocks the worker until showNextAsk() has shown the question and its callback, or the
// destructor, marks it answered. With no app dialog, or once closing has begun, it returns nullopt
// at once, which work() takes as a cancel.
std::optional<std::string> DesktopSaveDialog::askInApp(const std::string& folder,
                                                       const std::string& name) {
    auto ask = std::make_shared<Ask>();
    ask->folder = folder;
    ask->name = name;
    std::unique_lock<std::mutex> lock(mutex_);
    if (closing_ || !appDialog_) return std::nullopt;
    asks_.push_back(ask);
    // The wait releases mutex_ while it sleeps, and the predicate covers wake-ups meant for
    // another worker's question.
    answered_.wait(lock, [&] { return ask->answered; });
    std::erase(asks_, ask);
    return ask->answer;
}

void DesktopSaveDialog::showNextAsk() {
    std::shared_ptr<Ask> next;
    AppDialogPort* dialog = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& ask : asks_) {
            // A question stays in asks_ until its worker wakes and erases it, so one that is shown
            // and already answered must not hold up the next.
            if (ask->shown && !ask->answered) return;  // one question at a time
            if (!ask->shown && !next) next = ask;
        }
        if (!next || !appDialog_) return;
        next->shown = true;
        dialog = appDialog_;
    }
    // A weak pointer, because the dialog may answer after the worker has gone. The callback checks
    // it before touching `this`, so a late answer is dropped.
    std::weak_ptr<Ask> weak = next;
    // Called without the lock: the callback takes mutex_, which is not recursive, and a dialog
    // that answers right away would deadlock.
    dialog->askName("Save the picture", "In " + next->folder, next->name,
                    [this, weak](std::optional<std::string> answer) {
                        auto ask = weak.lock();
                        if (!ask) return;
                        {
                            std::lock_guard<std::mutex> lock(mutex_);
                            ask->answer = std::move(answer);
                            ask->answered = true;
                        }
                        answered_.notify_all();
                    });
}

// Returns the chosen path, "" when no chooser could be started, or nullopt for a cancel.
std::optional<std::string> DesktopSaveDialog::runChooser(const std::string& suggested) {
    std::vector<std::string> args;
    if (std::string zenity = ChooserProgram::find("zenity"); !zenity.empty())
        args = {zenity, "--file-selection", "--save", "--confirm-overwrite",
                "--filename=" + suggested};
    else if (std::string kdialog = ChooserProgram::find("kdialog"); !kdialog.empty())
        args = {kdialog, "--getsavefilename", suggested, "*.jpg"};
    else
        return std::string();

    // The destructor ends choosers still open: each is recorded while it runs, and none is
    // started once closing has begun.
    ChooserProgram::Watcher watcher{[this](const std::function<int(pid_t&)>& spawn) {
                                        // Checking closing_, spawning and recording the pid happen
                                        // under one lock, so the destructor either finds the child
                                        // in children_ or has set closing_ before it could start.
                                        std::lock_guard<std::mutex> lock(mutex_);
                                        if (closing_) return -1;
                                        pid_t pid = 0;
                                        int rc = spawn(pid);
                                        if (rc == 0) children_.push_back(pid);
                                        return rc;
                                    },
                                    [this](pid_t pid) {
                                        std::lock_guard<std::mutex> lock(mutex_);
                                        // Once erased, the pid no longer gets the destructor's
                                        // signal.
                                        std::erase(children_, pid);
                                    }};
    ChooserProgram::Run run = ChooserProgram::run(std::move(args), &watcher);
    if (!run.started) return std::string();
    if (!run.succeeded || run.answer.empty()) return std::nullopt;
    return run.answer;
}

// A relative XDG_CONFIG_HOME is ignored, as the XDG convention asks for an absolute path. The
// result is "" when there is no home either.
std::string DesktopSaveDialog::configFolder(const std::string& home) {
    std::string config = envOr("XDG_CONFIG_HOME", "");
    if (!config.empty() && config.front() == '/') return config;
    return home.empty() ? "" : home + "/.config";
}

std::string DesktopSaveDialog::defaultPicturesFolder() {
    const std::string home = homeFolder();
    return picturesFolder(home, configFolder(home));
}

// Takes the first usable XDG_PICTURES_DIR line of user-dirs.dirs. With home /home/u, the value
// "$HOME/Bilder/" loses its quotes, becomes /home/u/Bilder/ and ends as /home/u/Bilder. A missing
// file, or one without a usable line, gives /home/u/Pictures.
std::string DesktopSaveDialog::picturesFolder(const std::string& home,
                                              const std::string& configHome) {
    if (home.empty()) return "";  // nowhere of the user's own to save to
    std::ifstream in(configHome.empty() ? std::string() : configHome + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        size_t at = line.find_first_not_of(" \t");
        // The key must be the first thing after blanks, which also passes over lines commented out
        // with #.
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
        std::string value = line.substr(at + key.size());
        while (!value.empty() &&
               (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // The file holds shell syntax, but only a leading $HOME is expanded; 5 is its length.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // A relative path, or the home folder itself (the folder switched off), is not used.
        if (!value.empty() && value.front() == '/' && value != home) return value;
    }
    return home + "/Pictures";
}

// Keeps the last path component, so a name cannot lead out of the folder: "../a/b.jpg" becomes
// "b.jpg". An empty name or one made only of dots, such as "..", becomes "picture.jpg".
std::string DesktopSaveDialog::plainName(const std::string& name) {
    std::string plain = fs::path(name).filename().string();
    if (plain.find_first_not_of('.') == std::string::npos) return "picture.jpg";
    return plain;
}

// Replaces `path` in one step: the bytes are complete in the temporary before rename() swaps it
// in, so a failed write leaves an existing file as it was.
bool DesktopSaveDialog::writeWhole(const std::string& path,
                                   const std::vector<std::uint8_t>& bytes) {
    fs::path target(path);
    if (target.filename().empty()) return false;
    // Renaming over a device or a folder would replace it: only new or regular files.
    std::error_code ec;
    // symlink_status() does not follow links, so a symbolic link is refused too. A path that does
    // not exist yet passes.
    auto status = fs::symlink_status(target, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) return false;
    TemporaryFile tmp = writeTemporary(target, bytes);
    if (tmp.fd < 0) return false;
    const bool renamed = ::rename(tmp.path.c_str(), path.c_str()) == 0;
    dropTemporary(tmp, !renamed);
    if (!renamed) return false;
    syncFolder(target.parent_path().string());
    return true;
}

// Returns the path written, or "" on failure. The bytes are written once, to the temporary; the
// loop only looks for a free name.
std::string DesktopSaveDialog::writeUnique(const std::string& folder, const std::string& name,
                                           const std::vector<std::uint8_t>& bytes) {
    if (folder.empty()) return "";
    std::error_code ec;
    // The error is not checked here: without the folder the temporary cannot be created, and that
    // is reported as the failure.
    fs::create_directories(folder, ec);
    const fs::path plain(plainName(name));
    const std::string stem = plain.stem().string(), ext = plain.extension().string();
    TemporaryFile tmp = writeTemporary(fs::path(folder) / plain, bytes);
    if (tmp.fd < 0) return "";
    // The first try is the plain name, later ones carry a number: with picture.jpg taken, n = 2
    // gives "picture (2).jpg".
    for (int n = 1; n <= 9999; ++n) {
        std::string candidate =
            folder + "/" + (n == 1 ? plain.string() : stem + " (" + std::to_string(n) + ")" + ext);
        // link() never replaces an existing file, so two saves at once cannot clash.
        if (::link(tmp.path.c_str(), candidate.c_str()) == 0) {
            // After link() the file has two names, so removing the temporary one leaves the
            // candidate intact.
            dropTemporary(tmp, true);
            syncFolder(folder);
            return candidate;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: check, then rename.
        if (!fs::exists(candidate, ec) && ::rename(tmp.path.c_str(), candidate.c_str()) == 0) {
            dropTemporary(tmp, false);
            syncFolder(folder);
            return candidate;
        }
        // If the candidate does exist, it was the name that stood in the way, and the loop goes on
        // to the next number.
        if (!fs::exists(candidate, ec)) break;  // neither works: give up
    }
    dropTemporary(tmp, true);
    return "";
}

}  // namespace pc
