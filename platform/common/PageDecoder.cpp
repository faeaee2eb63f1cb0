#include "platform/common/PageDecoder.h"

#include <algorithm>

namespace pc {

PageDecoder::~PageDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PageDecoder::stageAll(const LoadedPackage& pkg, size_t scaleIndex,
                           const std::function<void()>& done) {
    size_t n = pkg.pageCount(scaleIndex);
    std::vector<std::thread> threads;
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
                          size_t page) {
    if (!pkg || page >= pkg->pageCount(scaleIndex)) return;
    {
        std::lock_guard lock(mutex_);
        if (!enqueueLocked(pkg, scaleIndex, page)) return;
    }
    ready_.notify_one();
}

void PageDecoder::requestAll(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex) {
    if (!pkg) return;
    bool any = false;
    {
        std::lock_guard lock(mutex_);
        for (size_t p = 0; p < pkg->pageCount(scaleIndex); ++p)
            any = enqueueLocked(pkg, scaleIndex, p) || any;
    }
    if (any) ready_.notify_one();
}

bool PageDecoder::enqueueLocked(const std::shared_ptr<const LoadedPackage>& pkg, size_t scaleIndex,
                                size_t page) {
    Key key{pkg.get(), scaleIndex, page};
    if (stopping_ || !pending_.insert(key).second) return false;
    queue_.push_back({pkg, key});
    if (!worker_.joinable()) worker_ = std::thread([this] { loop(); });
    return true;
}

bool PageDecoder::busy(const LoadedPackage* pkg, size_t scaleIndex, size_t page) const {
    std::lock_guard lock(mutex_);
    return pending_.count({pkg, scaleIndex, page}) != 0;
}

// Takes every request queued so far and decodes the pages in parallel.
void PageDecoder::loop() {
    for (;;) {
        std::vector<Request> batch;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            batch.assign(queue_.begin(), queue_.end());
            queue_.clear();
        }
        std::vector<std::thread> threads;
        std::vector<std::shared_ptr<const LoadedPackage>> held;
        for (auto& r : batch) held.push_back(r.pkg.lock());
        for (size_t i = 1; i < batch.size(); ++i)
            if (held[i])
                threads.emplace_back([&held, &batch, i] {
                    held[i]->stage(std::get<1>(batch[i].key), std::get<2>(batch[i].key));
                });
        if (held[0]) held[0]->stage(std::get<1>(batch[0].key), std::get<2>(batch[0].key));
        for (auto& t : threads) t.join();
        std::lock_guard lock(mutex_);
        for (auto& r : batch) pending_.erase(r.key);
    }
}

}  // namespace pc
