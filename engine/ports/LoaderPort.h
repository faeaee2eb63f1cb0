#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/library/Library.h"

namespace pc {

struct LoadProgress {
    std::uint64_t loaded = 0;
    std::uint64_t total = 0;
};

// A game module's package, loaded: its library and where it came from.
struct LoadedModule {
    std::string id;       // "113"
    std::string address;  // the address it was loaded from, e.g. "packages/113.pkg"
    std::shared_ptr<const Library> library;
};

// A picture (one drawing of the app's launcher package), loaded.
struct LoadedPicture {
    std::string address;                     // "image_main/113.png"
    std::shared_ptr<const Library> library;  // keeps the drawing alive
    const Drawing* drawing = nullptr;
};

template <class Result>
struct LoadCallbacks {
    std::function<void(const LoadProgress&)> progress;
    std::function<void(const Result&)> complete;
    std::function<void(const std::string& error)> error;
};

// Loads packages off the main thread. Progress, completion and errors are delivered only
// from poll(), on the main thread, in the order they happened. Cancelling the returned
// handle drops whatever is still to come.
class LoaderPort {
  public:
    virtual ~LoaderPort() = default;
    virtual HandlePtr loadModule(const std::string& id, LoadCallbacks<LoadedModule> callbacks) = 0;
    virtual HandlePtr loadPicture(const std::string& address,
                                  LoadCallbacks<LoadedPicture> callbacks) = 0;
    // Bytes of the app itself (its top-level file); fully present once running.
    virtual LoadProgress appProgress() const = 0;
    // Delivers pending progress, completion and error events.
    virtual void poll() = 0;
};

}  // namespace pc
