#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ports/LinkPort.h"
#include "engine/ports/SaveDialogPort.h"
#include "engine/ports/SystemPort.h"

namespace pc {

// Saving in the browser: the bytes are offered as a download under the default name, or to
// the share sheet where the browser can share files. `done` runs from poll(), on the main
// loop, with the name given ("" when the share was cancelled or failed).
class WebSaveDialog : public SaveDialogPort {
  public:
    void save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
              std::function<void(const std::string& savedPath)> done) override;
    void poll();

  private:
    struct Pending {
        int number;
        std::string name;
        std::function<void(const std::string&)> done;
    };
    std::vector<Pending> pending_;
};

// Opens http(s) addresses in a new tab, detached from this page; anything else is ignored.
class WebLinkPort : public LinkPort {
  public:
    void open(const std::string& address) override;
    static bool isWebAddress(const std::string& address);
};

// The pointer over the canvas, and leaving the app (back in the browser's history).
class WebSystemPort : public SystemPort {
  public:
    void setPointerVisible(bool visible) override;
    void setHandCursor(bool hand) override;
    void quit() override;

  private:
    bool visible_ = true, hand_ = false;
    void apply();
};

}  // namespace pc
