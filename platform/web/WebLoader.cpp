#include "platform/web/WebLoader.h"

#include <emscripten.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace pc {

namespace {

// Starts a fetch of `url` into the file `path`; returns its number. The page script does
// the work (Cache API first, then the network, reading the body in chunks).
EM_JS(int, pc_fetch_start, (const char* url, const char* path),
      { return Module.petcareWeb.fetchToFile(UTF8ToString(url), UTF8ToString(path)); });
// 0 running, 1 done (the file is written), 2 failed; bytes so far and the total (0: unknown).
EM_JS(int, pc_fetch_state, (int id, double* loaded, double* total), {
    const f = Module.petcareWeb.fetches[id];
    if (!f) return 2;
    HEAPF64[loaded >> 3] = f.loaded;
    HEAPF64[total >> 3] = f.total;
    return f.state;
});
EM_JS(char*, pc_fetch_error, (int id), {
    const f = Module.petcareWeb.fetches[id];
    const s = (f && f.error) || 'failed';
    const n = lengthBytesUTF8(s) + 1;
    const p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
// Drops a package from the browser's cache.
EM_JS(void, pc_cache_forget, (const char* url),
      { Module.petcareWeb.forgetCached(UTF8ToString(url)); });
// Forgets a fetch, aborting it when it still runs.
EM_JS(void, pc_fetch_end, (int id), { Module.petcareWeb.endFetch(id); });

}  // namespace

struct WebLoader::Fetch {
    std::string id, path;
    int number = -1;
    LoadCallbacks<LoadedModule> callbacks;
    HandlePtr inner;  // the inner loader's load, once the bytes are in
    bool cancelled = false, finished = false;
    std::uint64_t reported = ~0ull;
};

class WebLoader::FetchHandle : public Handle {
  public:
    explicit FetchHandle(std::shared_ptr<Fetch> f) : fetch_(std::move(f)) {}
    void cancel() override {
        if (!fetch_->cancelled && !fetch_->finished && fetch_->number >= 0)
            pc_fetch_end(fetch_->number);
        fetch_->cancelled = true;
        if (fetch_->inner) fetch_->inner->cancel();
    }
    bool alive() const override {
        if (fetch_->cancelled) return false;
        return fetch_->inner ? fetch_->inner->alive() : !fetch_->finished;
    }

  private:
    std::shared_ptr<Fetch> fetch_;
};

WebLoader::WebLoader(LoaderPort& inner, std::string baseUrl, std::string fsDir)
    : inner_(inner), baseUrl_(std::move(baseUrl)), fsDir_(std::move(fsDir)) {}

WebLoader::~WebLoader() {
    for (auto& f : fetches_)
        if (!f->finished && !f->cancelled) pc_fetch_end(f->number);
}

bool WebLoader::validId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id)
        if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
    return true;
}

HandlePtr WebLoader::loadModule(const std::string& id, LoadCallbacks<LoadedModule> callbacks) {
    auto f = std::make_shared<Fetch>();
    f->id = id;
    f->path = fsDir_ + "/" + id + ".pkg";
    f->callbacks = std::move(callbacks);
    if (validId(id)) f->number = pc_fetch_start((baseUrl_ + id + ".pkg").c_str(), f->path.c_str());
    fetches_.push_back(f);
    return std::make_shared<FetchHandle>(f);
}

void WebLoader::poll() {
    // Iterate over a copy: a callback may start another load.
    auto now = fetches_;
    for (auto& f : now) {
        if (f->cancelled || f->finished) continue;
        if (f->number < 0) {
            f->finished = true;
            if (f->callbacks.error) f->callbacks.error("bad package name " + f->id);
            continue;
        }
        double loaded = 0, total = 0;
        int state = pc_fetch_state(f->number, &loaded, &total);
        if (state == 0) {
            auto bytes = static_cast<std::uint64_t>(loaded);
            if (bytes != f->reported && f->callbacks.progress) {
                f->reported = bytes;
                f->callbacks.progress({bytes, static_cast<std::uint64_t>(total)});
            }
            continue;
        }
        f->finished = true;
        if (state == 2) {
            char* why = pc_fetch_error(f->number);
            std::string message = "cannot fetch " + baseUrl_ + f->id + ".pkg: " + why;
            std::free(why);
            pc_fetch_end(f->number);
            if (f->callbacks.error) f->callbacks.error(message);
            continue;
        }
        pc_fetch_end(f->number);
        if (f->callbacks.progress)
            f->callbacks.progress(
                {static_cast<std::uint64_t>(loaded), static_cast<std::uint64_t>(loaded)});
        // The inner loader reads the file again in chunks: its progress would start over.
        LoadCallbacks<LoadedModule> rest;
        rest.complete = std::move(f->callbacks.complete);
        // A package that came whole but does not load is not kept for the next visit.
        rest.error = [url = baseUrl_ + f->id + ".pkg",
                      error = std::move(f->callbacks.error)](const std::string& why) {
            pc_cache_forget(url.c_str());
            if (error) error(why);
        };
        f->inner = inner_.loadModule(f->id, std::move(rest));
    }
    inner_.poll();
    // The in-memory copy is read by now: the browser's cache keeps the package for next time.
    for (auto& f : now)
        if (f->inner && !f->path.empty()) {
            std::remove(f->path.c_str());
            f->path.clear();
        }
    std::erase_if(fetches_, [](const std::shared_ptr<Fetch>& f) {
        return f->cancelled || (f->finished && f->path.empty()) || (f->finished && !f->inner);
    });
}

}  // namespace pc
