/*
 * Moves page decoding onto worker threads through containers guarded by one mutex. A request
 * enters queue_ and pending_; a worker in loop() pops it, decodes without the lock, then moves its
 * key from pending_ to done_, where take() or dropUntaken() removes it. Keys hold the raw package
 * address, so the weak pointer stored with each result tells a live package from an earlier one at
 * that address. stageAll() uses none of this and runs its own threads.
 */
#include "platform/common/PageDecoder.h"

#include <algorithm>

namespace pc {

PageDecoder::PageDecoder(Finish finish, int workers)
    : finish_(std::move(finish)), workerCount_(std::max(1, workers)) {}

PageDecoder::~PageDecoder() {
    {
        // Set under the mutex so that a worker between testing the condition and going to sleep
        // cannot miss the wake-up. Requests still queued are dropped, while a page being decoded
        // is finished before its thread joins.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

void PageDecoder::stageAll(const LoadedPackage& pkg, size_t scaleIndex,
                           const std::function<void()>& done) {
    size_t n = pkg.pageCount(scaleIndex);
    std::vector<std::thread> threads;
    // The threads borrow pkg and done by reference, which holds because they are joined before
    // returning; done may run on several threads at once.
    for (size_t p = 1; p < n; ++p)
        threads.emplace_back([&pkg, scaleIndex, p, &done] {
            pkg.stage(scaleIndex, p);
            if (done) done();
        });
    if (n > 0) {  // the calling thread takes the first page
        pkg.stage(scaleIndex, 0);
        if (done) done();
    }
    for (auto& t : threads) t.join();
}

void PageDecoder::request(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex,
                          size_t page, double factor) {
    if (!pkg || page >= pkg->pageCount(scaleIndex)) return;
    {
        std::lock_guard lock(mutex_);
        if (!enqueueLocked(pkg, scaleIndex, page, factor)) return;
    }
    ready_.notify_one();
}

void PageDecoder::requestAll(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex,
                             double factor) {
    if (!pkg) return;
    bool any = false;
    {
        std::lock_guard lock(mutex_);
        // The call stands left of || so that it runs for each page; with the flag first, pages
        // after the first one queued would be skipped.
        for (size_t p = 0; p < pkg->pageCount(scaleIndex); ++p)
            any = enqueueLocked(pkg, scaleIndex, p, factor) || any;
    }
    if (any) ready_.notify_all();
}

bool PageDecoder::enqueueLocked(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex,
                                size_t page, double factor) {
    Key key{pkg.get(), scaleIndex, page, factor};
    if (auto it = done_.find(key); it != done_.end()) {
        if (it->second.pkg.lock() == pkg) return false;  // finished, waiting to be taken
        done_.erase(it);  // left by a package unloaded since, at the same address
    }
    if (stopping_ || !pending_.insert(key).second) return false;
    // A request of the page with another factor not started yet is superseded (the window's
    // scale changed again).
    for (auto it = queue_.begin(); it != queue_.end();) {
        const Key& k = it->key;
        if (std::get<0>(k) == pkg.get() && std::get<1>(k) == scaleIndex && std::get<2>(k) == page &&
            std::get<3>(k) != factor) {
            // k refers into the queue element, so its key leaves pending_ before the element is
            // erased. A request already being decoded is no longer in queue_ and runs on.
            pending_.erase(k);
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    queue_.push_back({pkg, key});
    while (static_cast<int>(workers_.size()) < workerCount_)
        workers_.emplace_back([this] { loop(); });
    return true;
}

bool PageDecoder::take(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex,
                       size_t page, double factor, Page& out) {
    std::lock_guard lock(mutex_);
    auto it = done_.find({pkg.get(), scaleIndex, page, factor});
    if (it == done_.end()) {  // finished with another factor: still drawable, so handed over
        // -1e300 sorts before ordinary factors, so this lands on the page's smallest: with 0.5 and
        // 0.75 finished and 1 asked for, 0.5 is handed over.
        it = done_.lower_bound({pkg.get(), scaleIndex, page, -1e300});
        if (it == done_.end() || std::get<0>(it->first) != pkg.get() ||
            std::get<1>(it->first) != scaleIndex || std::get<2>(it->first) != page)
            return false;
    }
    bool same = pkg && it->second.pkg.lock() == pkg;
    if (same) out = std::move(it->second.page);
    // Erased on a package mismatch too, as a stale result is of no use to later callers.
    done_.erase(it);
    return same;
}

bool PageDecoder::busy(const LoadedPackage* pkg, size_t scaleIndex, size_t page) const {
    std::lock_guard lock(mutex_);
    auto it = pending_.lower_bound({pkg, scaleIndex, page, -1e300});
    return it != pending_.end() && std::get<0>(*it) == pkg && std::get<1>(*it) == scaleIndex &&
           std::get<2>(*it) == page;
}

void PageDecoder::dropUntaken(double ms) {
    auto now = std::chrono::steady_clock::now();
    std::vector<Page> freed;  // released after the lock
    std::lock_guard lock(mutex_);
    for (auto it = done_.begin(); it != done_.end();) {
        // The clock was read before locking, so a page finished during the wait has a negative age
        // and survives even an ms of 0.
        double age = std::chrono::duration<double, std::milli>(now - it->second.at).count();
        if (age >= ms || it->second.pkg.expired()) {
            freed.push_back(std::move(it->second.page));
            it = done_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t PageDecoder::untaken() const {
    std::lock_guard lock(mutex_);
    return done_.size();
}

// Each worker takes the oldest request, decodes the page and finishes it (all without the
// lock), then keeps it for take().
void PageDecoder::loop() {
    for (;;) {
        Request r;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            r = std::move(queue_.front());
            queue_.pop_front();
        }
        Done d;
        d.pkg = r.pkg;
        if (auto pkg = r.pkg.lock()) {
            auto [owner, scaleIndex, page, factor] = r.key;
            if (const auto* info = pkg->pageInfo(scaleIndex, page)) {
                d.page.pageWidth = info->width;
                d.page.pageHeight = info->height;
            }
            Image img = pkg->decodePage(scaleIndex, page);
            if (!img.empty()) {
                if (finish_ && factor != 1) {
                    img = finish_(std::move(img), factor);
                    d.page.factor = factor;
                }
                // A page that fails to decode keeps a null image but is still stored, so take()
                // returns true and the caller learns the outcome.
                if (!img.empty()) d.page.image = std::make_shared<const Image>(std::move(img));
            }
        }
        d.at = std::chrono::steady_clock::now();
        std::lock_guard lock(mutex_);
        // Both changes share one lock, so for a live package nobody can find the page neither
        // pending nor done.
        pending_.erase(r.key);
        if (!d.pkg.expired()) done_[r.key] = std::move(d);
    }
}

}  // namespace pc
