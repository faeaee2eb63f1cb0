#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/common/LoadedPackage.h"

namespace pc {

// Decodes atlas pages off the main thread into their package's staging area, where an
// uploader takes them (LoadedPackage::takeStaged) and frees them once on the GPU.
class PageDecoder {
  public:
    PageDecoder() = default;
    ~PageDecoder();
    PageDecoder(const PageDecoder&) = delete;
    PageDecoder& operator=(const PageDecoder&) = delete;

    // Stages every page of one scale of a package, each page on its own thread; returns when
    // all are staged. `done` is called after each page (on the thread that decoded it).
    static void stageAll(const LoadedPackage& pkg, size_t scaleIndex,
                         const std::function<void()>& done = {});

    // Asks for a page to be staged on the background thread; a page already asked for and
    // not yet staged is not asked for twice. The package is held weakly: one unloaded
    // meanwhile is skipped.
    void request(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex, size_t page);
    // The same for every page of one scale, queued together so they decode in parallel.
    void requestAll(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex);
    // Whether a page asked for is still being decoded.
    bool busy(const LoadedPackage* pkg, size_t scaleIndex, size_t page) const;

  private:
    using Key = std::tuple<const LoadedPackage*, size_t, size_t>;
    struct Request {
        std::weak_ptr<const LoadedPackage> pkg;
        Key key;
    };
    void loop();
    bool enqueueLocked(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex,
                       size_t page);

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Request> queue_;
    std::set<Key> pending_;
    bool stopping_ = false;
    std::thread worker_;  // started by the first request
};

}  // namespace pc
