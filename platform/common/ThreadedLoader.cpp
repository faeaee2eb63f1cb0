/*
 * Turns load requests into jobs, runs them on a worker thread or inside poll(), and hands the
 * results back as queued callbacks. A job passes through jobs_ to run(), which opens and loads a
 * package and pushes closures into events_. poll() then moves those closures to held_ and calls
 * them in order, dropping the ones whose job was cancelled. The two queues have separate mutexes,
 * and neither is held while a job or a callback runs.
 */
#include "platform/common/ThreadedLoader.h"

#include <cctype>
#include <cstdlib>

#include "platform/common/PackageLoader.h"
#include "platform/common/PageDecoder.h"

namespace pc {

// One request, shared by its handle, the queue and each event pushed for it. `picture` tells which
// of the two callback sets is filled. `finished` is set by the delivered closure, so it changes on
// the polling thread and not when the loading ends.
struct ThreadedLoader::Job {
    bool picture = false;
    std::string key;  // module id or picture address
    LoadCallbacks<LoadedModule> module;
    LoadCallbacks<LoadedPicture> pic;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
};

namespace {

// Holds the job as shared_ptr<void> with pointers to its two flags, because Job is a private type
// that cannot be named here.
class LoadHandle : public Handle {
  public:
    explicit LoadHandle(std::shared_ptr<void> job, std::atomic<bool>* cancelled,
                        std::atomic<bool>* finished)
        : job_(std::move(job)), cancelled_(cancelled), finished_(finished) {}
    void cancel() override { cancelled_->store(true); }
    // Stays true after the loading is done until poll() delivers the completion or the error.
    bool alive() const override { return !cancelled_->load() && !finished_->load(); }

  private:
    std::shared_ptr<void> job_;  // keeps the flags alive
    std::atomic<bool>* cancelled_;
    std::atomic<bool>* finished_;
};

// Module ids become file names: only plain names, so an id cannot point elsewhere.
bool plainId(const std::string& id) {
    // The id "../x" fails at its first '.', and 64 characters is the longest id accepted.
    if (id.empty() || id.size() > 64) return false;
    for (char ch : id)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-')) return false;
    return true;
}

}  // namespace

// A chunk size of 0 becomes 1. The worker starts in the body, once the members it uses are
// initialised.
ThreadedLoader::ThreadedLoader(std::string packageDir, AtlasRegistry& registry, Mode mode,
                               size_t chunkBytes)
    : dir_(std::move(packageDir)),
      registry_(registry),
      mode_(mode),
      chunk_(chunkBytes ? chunkBytes : 1) {
    if (mode_ == Mode::Threaded) worker_ = std::thread([this] { workerLoop(); });
}

ThreadedLoader::~ThreadedLoader() {
    {
        std::lock_guard lock(jobsMutex_);
        // Set under the mutex, so the worker cannot miss the wakeup between testing the condition
        // and going to sleep.
        stopping_ = true;
    }
    jobsReady_.notify_all();
    // Waits for the job in hand, which may end early at its next progress call. Jobs still queued
    // are not run.
    if (worker_.joinable()) worker_.join();
}

HandlePtr ThreadedLoader::loadModule(const std::string& id, LoadCallbacks<LoadedModule> callbacks) {
    auto job = std::make_shared<Job>();
    job->key = id;
    job->module = std::move(callbacks);
    enqueue(job);
    return std::make_shared<LoadHandle>(job, &job->cancelled, &job->finished);
}

HandlePtr ThreadedLoader::loadPicture(const std::string& address,
                                      LoadCallbacks<LoadedPicture> callbacks) {
    auto job = std::make_shared<Job>();
    job->picture = true;
    job->key = address;
    job->pic = std::move(callbacks);
    enqueue(job);
    return std::make_shared<LoadHandle>(job, &job->cancelled, &job->finished);
}

void ThreadedLoader::enqueue(std::shared_ptr<Job> job) {
    {
        std::lock_guard lock(jobsMutex_);
        jobs_.push_back(std::move(job));
    }
    jobsReady_.notify_one();
}

void ThreadedLoader::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(jobsMutex_);
            jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tested before the queue is looked at, so stopping wins over waiting jobs.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Must run without jobsMutex_: the progress callback in openFile() locks it again and
        // would deadlock.
        run(job);
    }
}

void ThreadedLoader::push(const std::shared_ptr<Job>& job, std::function<void()> deliver,
                          std::shared_ptr<const LoadedPackage> gated) {
    std::lock_guard lock(eventsMutex_);
    events_.push_back({job, std::move(deliver), std::move(gated)});
}

std::shared_ptr<const PackageFile> ThreadedLoader::openFile(const std::shared_ptr<Job>& job,
                                                            const std::string& path,
                                                            const std::string& name) {
    auto source = PackageSource::ofFile(path, name);
    // Progress for each chunk checked; a cancelled job or a stopping loader ends the check.
    auto progress = [&](std::uint64_t done, std::uint64_t total) {
        if (job->cancelled.load()) return false;
        {
            std::lock_guard lock(jobsMutex_);
            if (stopping_) return false;
        }
        // Copied into the closure, since poll() calls it after this function has moved on.
        LoadProgress p{done, total};
        push(job, [job, p] {
            if (job->picture ? bool(job->pic.progress) : bool(job->module.progress))
                job->picture ? job->pic.progress(p) : job->module.progress(p);
        });
        return true;
    };
    try {
        // Errors other than a cancel pass through to run(), which reports them to the caller.
        return std::make_shared<const PackageFile>(std::move(source), name, chunk_, progress);
    } catch (const PackageCancelled&) {
        return nullptr;
    }
}

void ThreadedLoader::run(const std::shared_ptr<Job>& job) {
    if (job->cancelled.load()) return;
    // An error is queued like any other event, so it arrives after the progress already reported.
    // `finished` is set first, so the handle is no longer alive inside the callback.
    auto fail = [&](std::string msg) {
        push(job, [job, msg] {
            job->finished.store(true);
            if (job->picture ? bool(job->pic.error) : bool(job->module.error))
                job->picture ? job->pic.error(msg) : job->module.error(msg);
        });
    };
    try {
        if (!job->picture) {
            // Checked before the id becomes part of a path.
            if (!plainId(job->key)) return fail("bad module id '" + job->key + "'");
            std::string path = dir_ + "/" + job->key + ".pkg";
            auto file = openFile(job, path, job->key + ".pkg");
            if (!file) return;
            auto pkg = PackageLoader::load(file, &registry_);
            PackageLoader::checkId(*pkg, job->key);
            prefetch(*pkg);
            LoadedModule m{job->key, path, LoadedPackage::libraryOf(pkg)};
            // Passing `pkg` makes this event subject to the gate, and keeps the package alive
            // while the event waits.
            push(
                job,
                [job, m] {
                    job->finished.store(true);
                    if (job->module.complete) job->module.complete(m);
                },
                pkg);
        } else {
            std::string path = dir_ + "/launcher.pkg";
            // The first picture loads the launcher package and later ones reuse it. If loading
            // throws, launcher_ stays null and the next picture tries again.
            if (!launcher_) {
                auto file = openFile(job, path, "launcher.pkg");
                if (!file) return;
                launcher_ = PackageLoader::load(file, &registry_);
                prefetch(*launcher_);
            } else {
                // Nothing is read this time, so a single report with done equal to total stands
                // for the whole load.
                LoadProgress p{launcher_->file().size(), launcher_->file().size()};
                push(job, [job, p] {
                    if (job->pic.progress) job->pic.progress(p);
                });
            }
            auto lib = LoadedPackage::libraryOf(launcher_);
            const Drawing* d = lib->drawing(job->key);
            if (!d) return fail("no picture '" + job->key + "' in launcher.pkg");
            LoadedPicture pic{job->key, lib, d};
            // Has no gate of its own, but still waits behind a module completion that is held
            // back.
            push(job, [job, pic] {
                job->finished.store(true);
                if (job->pic.complete) job->pic.complete(pic);
            });
        }
    } catch (const std::exception& e) {
        // An exception leaving the worker's thread function would end the process, so it becomes
        // an error event.
        fail(e.what());
    }
}

// Nearest scale by absolute difference. For scales {1, 2, 4} and want 3 the differences are 2, 1,
// 1, and the strict comparison keeps the earlier of the tie: index 1.
int ThreadedLoader::prefetchIndex(const std::vector<int>& scales, int want) {
    if (want <= 0 || scales.empty()) return -1;
    size_t best = 0;
    for (size_t i = 1; i < scales.size(); ++i)
        if (std::abs(scales[i] - want) < std::abs(scales[best] - want)) best = i;
    return static_cast<int>(best);
}

void ThreadedLoader::prefetch(const LoadedPackage& pkg) const {
    int best = prefetchIndex(pkg.scales(), prefetchScale_.load());
    if (best >= 0) PageDecoder::stageAll(pkg, static_cast<size_t>(best));
}

void ThreadedLoader::poll() {
    if (mode_ == Mode::Immediate) {
        std::deque<std::shared_ptr<Job>> pending;
        {
            std::lock_guard lock(jobsMutex_);
            // Takes the whole queue at once so the jobs run unlocked. A load requested from a
            // callback below waits for the next poll().
            pending.swap(jobs_);
        }
        for (auto& job : pending) run(job);
    }
    {
        std::lock_guard lock(eventsMutex_);
        // Moved out under the lock, so the worker can go on pushing while callbacks run.
        for (auto& ev : events_) held_.push_back(std::move(ev));
        events_.clear();
    }
    // In order; a completion whose gate is still shut holds back everything after it.
    while (!held_.empty()) {
        Event& ev = held_.front();
        // Tested before the gate, so a cancelled module cannot block the queue, and just before
        // each delivery, so a callback can cancel events already waiting.
        if (ev.job->cancelled.load()) {
            held_.pop_front();
            continue;
        }
        if (ev.gated && gate_ && !gate_(*ev.gated)) break;
        // Taken off the queue before the call, so a callback that enters poll() again does not
        // deliver the same event twice.
        Event now = std::move(ev);
        held_.pop_front();
        now.deliver();
    }
}

std::shared_ptr<const LoadedPackage> ThreadedLoader::packageOf(
    const std::shared_ptr<const Library>& library, const AtlasRegistry& registry) {
    return library ? registry.findLibrary(library.get()) : nullptr;
}

}  // namespace pc
