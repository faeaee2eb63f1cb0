#include "platform/sdl/DesktopSaveDialog.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/ChooserProgram.h"
#include "platform/sdl/DesktopPortal.h"

namespace pc {

namespace fs = std::filesystem;

namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string homeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary file beside `target`, holding `bytes` flushed to disk; "" on failure (nothing left).
std::string writeTemporary(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    std::string tmpl =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return "";
    bool ok = DesktopSaveDialog::writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return "";
    }
    ::chmod(tmpl.c_str(), 0644);  // mkstemp makes it private; a picture is an ordinary file
    return tmpl;
}

}  // namespace

bool DesktopSaveDialog::writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

DesktopSaveDialog::DesktopSaveDialog() : DesktopSaveDialog(Options{}) {}

DesktopSaveDialog::DesktopSaveDialog(Options options) : options_(std::move(options)) {
    if (options_.home.empty()) options_.home = homeFolder();
    if (options_.configHome.empty())
        options_.configHome = envOr("XDG_CONFIG_HOME", options_.home + "/.config");
    if (std::getenv("PETCARE_NO_FILE_CHOOSER")) options_.useChooser = false;
}

namespace {}  // namespace

DesktopSaveDialog::~DesktopSaveDialog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        closingFlag_ = true;  // an open portal dialog is closed
        for (int pid : children_) ::kill(pid, SIGTERM);
        for (auto& ask : asks_) ask->answered = true;  // unanswered: cancelled
    }
    answered_.notify_all();
    for (auto& w : workers_) w.thread.join();
}

void DesktopSaveDialog::save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                             std::function<void(const std::string&)> done) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread t(
        [this, bytes = std::move(bytes), defaultName, done = std::move(done), finished]() mutable {
            std::string path = work(bytes, defaultName);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                results_.push_back({std::move(done), std::move(path)});
            }
            finished->store(true);
        });
    workers_.push_back({std::move(t), finished});
}

void DesktopSaveDialog::poll() {
    showNextAsk();
    std::deque<Result> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(results_);
    }
    for (auto& r : ready)
        if (r.done) r.done(r.path);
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
    poll();
}

std::string DesktopSaveDialog::work(const std::vector<std::uint8_t>& bytes,
                                    const std::string& defaultName) {
    const std::string folder = options_.folder.empty()
                                   ? picturesFolder(options_.home, options_.configHome)
                                   : options_.folder;
    const std::string name = plainName(defaultName);
    if (options_.useChooser) {
        auto portal = DesktopPortal::saveFile("Save the picture", folder, name, &closingFlag_);
        if (portal.outcome == DesktopPortal::Outcome::Cancelled) return "";
        if (portal.outcome == DesktopPortal::Outcome::Answered)
            return writeWhole(portal.path, bytes) ? portal.path : "";
    }
    if (options_.useChooser && ChooserProgram::canShow()) {
        std::error_code ec;
        fs::create_directories(folder, ec);  // so that the chooser can open there
        auto answer = runChooser(folder + "/" + name);
        if (!answer) return "";  // cancelled
        if (!answer->empty()) return writeWhole(*answer, bytes) ? *answer : "";
    }
    auto typed = askInApp(folder, name);
    if (!typed) return "";
    return writeUnique(folder, plainName(*typed), bytes);
}

void DesktopSaveDialog::setAppDialog(AppDialogPort* dialog) {
    std::lock_guard<std::mutex> lock(mutex_);
    appDialog_ = dialog;
}

std::optional<std::string> DesktopSaveDialog::askInApp(const std::string& folder,
                                                       const std::string& name) {
    auto ask = std::make_shared<Ask>();
    ask->folder = folder;
    ask->name = name;
    std::unique_lock<std::mutex> lock(mutex_);
    if (closing_ || !appDialog_) return std::nullopt;
    asks_.push_back(ask);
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
            if (ask->shown && !ask->answered) return;  // one question at a time
            if (!ask->shown && !next) next = ask;
        }
        if (!next || !appDialog_) return;
        next->shown = true;
        dialog = appDialog_;
    }
    std::weak_ptr<Ask> weak = next;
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
                                        std::lock_guard<std::mutex> lock(mutex_);
                                        if (closing_) return -1;
                                        pid_t pid = 0;
                                        int rc = spawn(pid);
                                        if (rc == 0) children_.push_back(pid);
                                        return rc;
                                    },
                                    [this](pid_t pid) {
                                        std::lock_guard<std::mutex> lock(mutex_);
                                        std::erase(children_, pid);
                                    }};
    ChooserProgram::Run run = ChooserProgram::run(std::move(args), &watcher);
    if (!run.started) return std::string();
    if (!run.succeeded || run.answer.empty()) return std::nullopt;
    return run.answer;
}

std::string DesktopSaveDialog::picturesFolder(const std::string& home,
                                              const std::string& configHome) {
    std::ifstream in(configHome + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
        std::string value = line.substr(at + key.size());
        while (!value.empty() &&
               (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // A relative path, or the home folder itself (the folder switched off), is not used.
        if (!value.empty() && value.front() == '/' && value != home) return value;
    }
    return home + "/Pictures";
}

std::string DesktopSaveDialog::plainName(const std::string& name) {
    std::string plain = fs::path(name).filename().string();
    if (plain.find_first_not_of('.') == std::string::npos) return "picture.jpg";
    return plain;
}

bool DesktopSaveDialog::writeWhole(const std::string& path,
                                   const std::vector<std::uint8_t>& bytes) {
    fs::path target(path);
    if (target.filename().empty()) return false;
    // Renaming over a device or a folder would replace it: only new or regular files.
    std::error_code ec;
    auto status = fs::symlink_status(target, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) return false;
    std::string tmp = writeTemporary(target, bytes);
    if (tmp.empty()) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(target.parent_path().string());
    return true;
}

std::string DesktopSaveDialog::writeUnique(const std::string& folder, const std::string& name,
                                           const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path plain(plainName(name));
    const std::string stem = plain.stem().string(), ext = plain.extension().string();
    std::string tmp = writeTemporary(fs::path(folder) / plain, bytes);
    if (tmp.empty()) return "";
    for (int n = 1; n <= 9999; ++n) {
        std::string candidate =
            folder + "/" + (n == 1 ? plain.string() : stem + " (" + std::to_string(n) + ")" + ext);
        // link() never replaces an existing file, so two saves at once cannot clash.
        if (::link(tmp.c_str(), candidate.c_str()) == 0) {
            ::unlink(tmp.c_str());
            syncFolder(folder);
            return candidate;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: check, then rename.
        if (!fs::exists(candidate, ec) && ::rename(tmp.c_str(), candidate.c_str()) == 0) {
            syncFolder(folder);
            return candidate;
        }
        if (!fs::exists(candidate, ec)) break;  // neither works: give up
    }
    ::unlink(tmp.c_str());
    return "";
}

}  // namespace pc
