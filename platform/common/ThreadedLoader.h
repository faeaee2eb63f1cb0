#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/ports/LoaderPort.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/common/LoadedPackage.h"

namespace pc {

// LoaderPort over package files: a module `id` is `<packageDir>/<id>.pkg`; a picture is the
// drawing of that name in `<packageDir>/launcher.pkg`. Threaded mode reads on a worker thread
// in chunks; Immediate mode does the same work on the calling thread inside poll() (headless,
// deterministic). Either way every callback runs from poll(), in the order things happened.
class ThreadedLoader : public LoaderPort {
  public:
    enum class Mode { Threaded, Immediate };

    ThreadedLoader(std::string packageDir, AtlasRegistry& registry, Mode mode = Mode::Threaded,
                   size_t chunkBytes = 256 * 1024);
    ~ThreadedLoader() override;
    ThreadedLoader(const ThreadedLoader&) = delete;
    ThreadedLoader& operator=(const ThreadedLoader&) = delete;

    // Decode the atlas pages of this scale (the nearest the package has) while loading, in
    // parallel on the loading threads, so the first frame does not wait for PNG decoding. The
    // pages are staged for an uploader (LoadedPackage::takeStaged). 0: decode on use.
    void setPrefetchScale(int scale) { prefetchScale_.store(scale); }
    // The index into a package's scales that setPrefetchScale picks, or -1 for none.
    static int prefetchIndex(const std::vector<int>& scales, int scale);
    // Pictures come from this launcher package instead of reading launcher.pkg again. Call it
    // before the first load.
    void useLauncher(std::shared_ptr<const LoadedPackage> launcher) {
        launcher_ = std::move(launcher);
    }

    // Holds back a loaded module's completion (and everything reported after it) until
    // `ready` says true for its package; asked from poll(), on each poll until it does. The
    // window uses it to bring the pages to the GPU a slice per frame before the game shows.
    void setCompletionGate(std::function<bool(const LoadedPackage&)> ready) {
        gate_ = std::move(ready);
    }

    HandlePtr loadModule(const std::string& id, LoadCallbacks<LoadedModule> callbacks) override;
    HandlePtr loadPicture(const std::string& address,
                          LoadCallbacks<LoadedPicture> callbacks) override;
    LoadProgress appProgress() const override { return {1, 1}; }
    void poll() override;

    // The loaded package behind a module's library (sounds, pages), or null.
    static std::shared_ptr<const LoadedPackage> packageOf(
        const std::shared_ptr<const Library>& library, const AtlasRegistry& registry);

  private:
    struct Job;
    struct Event {
        std::shared_ptr<Job> job;
        std::function<void()> deliver;
        std::shared_ptr<const LoadedPackage> gated;  // a completion that waits for the gate
    };

    void enqueue(std::shared_ptr<Job> job);
    void workerLoop();
    void run(const std::shared_ptr<Job>& job);
    void push(const std::shared_ptr<Job>& job, std::function<void()> deliver,
              std::shared_ptr<const LoadedPackage> gated = nullptr);
    // Opens and checks a package file in chunks, reporting progress; null when cancelled or
    // stopping. The file stays open for the package's pages and sounds.
    std::shared_ptr<const PackageFile> openFile(const std::shared_ptr<Job>& job,
                                                const std::string& path, const std::string& name);

    // Decodes the pages chosen by setPrefetchScale.
    void prefetch(const LoadedPackage& pkg) const;

    std::string dir_;
    AtlasRegistry& registry_;
    std::atomic<int> prefetchScale_{0};
    Mode mode_;
    size_t chunk_;

    std::mutex jobsMutex_;
    std::condition_variable jobsReady_;
    std::deque<std::shared_ptr<Job>> jobs_;
    bool stopping_ = false;

    std::mutex eventsMutex_;
    std::deque<Event> events_;
    std::deque<Event> held_;  // delivered events waiting behind a gated completion (poll only)
    std::function<bool(const LoadedPackage&)> gate_;

    std::shared_ptr<const LoadedPackage> launcher_;  // touched only by the thread running jobs
    std::thread worker_;
};

}  // namespace pc
