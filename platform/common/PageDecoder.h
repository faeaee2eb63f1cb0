#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/common/Image.h"
#include "platform/common/LoadedPackage.h"

namespace pc {

// Decodes atlas pages off the main thread, on a few worker threads, and keeps each finished
// page until an uploader takes it (take), which then frees it once it is on the GPU.
class PageDecoder {
  public:
    // What a worker does with a decoded page before handing it over, given the factor it was
    // asked for (the window shrinks it to its scale there). Empty: the page as decoded.
    using Finish = std::function<Image(Image page, double factor)>;
    // A finished page: `image` is null when the page did not decode or is out of range;
    // `pageWidth` x `pageHeight` is the page's own size, `factor` what `image` was made with.
    struct Page {
        std::shared_ptr<const Image> image;
        int pageWidth = 0, pageHeight = 0;
        double factor = 1;
    };

    explicit PageDecoder(Finish finish = {}, int workers = 4);
    ~PageDecoder();
    PageDecoder(const PageDecoder&) = delete;
    PageDecoder& operator=(const PageDecoder&) = delete;

    // Stages every page of one scale of a package, each page on its own thread; returns when
    // all are staged (LoadedPackage::takeStaged). `done` is called after each page (on the
    // thread that decoded it).
    static void stageAll(const LoadedPackage& pkg, size_t scaleIndex,
                         const std::function<void()>& done = {});

    // Asks for a page (finished with `factor`); a page asked for and not yet taken is not
    // asked for twice. The package is held weakly: one unloaded meanwhile is skipped.
    void request(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex, size_t page,
                 double factor = 1);
    // The same for every page of one scale.
    void requestAll(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex,
                    double factor = 1);
    // Hands over a finished page and forgets it: true when it was finished for this package
    // (not one unloaded since at the same address), with `factor` or else with another (see
    // Page::factor). Asking for a page again with another factor drops a request of it not
    // started yet.
    bool take(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex, size_t page,
              double factor, Page& out);
    // Whether a page asked for (with any factor) is still queued or being decoded.
    bool busy(const LoadedPackage* pkg, size_t scaleIndex, size_t page) const;
    // Frees finished pages not taken within `ms` of being finished (a screen left before its
    // pages came), and those of unloaded packages.
    void dropUntaken(double ms);
    size_t untaken() const;

  private:
    using Key = std::tuple<const LoadedPackage*, size_t, size_t, double>;
    struct Request {
        std::weak_ptr<const LoadedPackage> pkg;
        Key key;
    };
    struct Done {
        std::weak_ptr<const LoadedPackage> pkg;
        Page page;
        std::chrono::steady_clock::time_point at;
    };
    void loop();
    bool enqueueLocked(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex,
                       size_t page, double factor);

    Finish finish_;
    int workerCount_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Request> queue_;
    std::set<Key> pending_;  // queued or being decoded
    std::map<Key, Done> done_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;  // started by the first request
};

}  // namespace pc
