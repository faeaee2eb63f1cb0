#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ports/LoaderPort.h"

namespace pc {

// LoaderPort for the browser: a module's package is fetched from `<baseUrl><id>.pkg` (from
// the browser's cache when a visit fetched it before), with the bytes received reported as
// progress; once in, it is put in the in-memory file system under `fsDir` and read by the
// inner loader (a ThreadedLoader in immediate mode over that folder). Pictures come from
// the inner loader. A fetch that fails is the load's error.
class WebLoader : public LoaderPort {
  public:
    WebLoader(LoaderPort& inner, std::string baseUrl, std::string fsDir);
    ~WebLoader() override;
    WebLoader(const WebLoader&) = delete;
    WebLoader& operator=(const WebLoader&) = delete;

    HandlePtr loadModule(const std::string& id, LoadCallbacks<LoadedModule> callbacks) override;
    HandlePtr loadPicture(const std::string& address,
                          LoadCallbacks<LoadedPicture> callbacks) override {
        return inner_.loadPicture(address, std::move(callbacks));
    }
    LoadProgress appProgress() const override { return inner_.appProgress(); }
    void poll() override;

    // Whether a module id can name a package file: letters, digits, '_' and '-' only.
    static bool validId(const std::string& id);

  private:
    struct Fetch;
    class FetchHandle;
    LoaderPort& inner_;
    std::string baseUrl_, fsDir_;
    std::vector<std::shared_ptr<Fetch>> fetches_;
};

}  // namespace pc
