/*
 * Connects save, link and pointer requests to the page's script. Saves are asynchronous: save()
 * starts one and queues its number, and poll() must be called regularly to collect outcomes and
 * run the callbacks. Links are checked before they reach the page, and the pointer state is
 * reduced to one CSS cursor.
 */
#include "platform/web/WebBrowserPorts.h"

#include <emscripten.h>

#include <cctype>
#include <cstdlib>

namespace pc {

namespace {

// Returns the save's number; its outcome is read with pc_save_state.
EM_JS(int, pc_save_start, (const unsigned char* bytes, int size, const char* name), {
    return Module.petcareWeb.saveFile(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name));
});
// 0 running, 1 saved, 2 cancelled or failed; a finished save is forgotten.
EM_JS(int, pc_save_state, (int id), { return Module.petcareWeb.saveState(id); });
EM_JS(void, pc_open_link, (const char* address),
      { Module.petcareWeb.openLink(UTF8ToString(address)); });
EM_JS(void, pc_set_cursor, (const char* cursor),
      { Module.canvas.style.cursor = UTF8ToString(cursor); });
EM_JS(void, pc_leave, (), { Module.petcareWeb.leave(); });

}  // namespace

void WebSaveDialog::save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                         std::function<void(const std::string&)> done) {
    // Nothing to save counts as a failure, and here the callback runs at once instead of from
    // poll().
    if (bytes.empty()) {
        if (done) done("");
        return;
    }
    int n = pc_save_start(bytes.data(), static_cast<int>(bytes.size()), defaultName.c_str());
    pending_.push_back({n, defaultName, std::move(done)});
}

void WebSaveDialog::poll() {
    for (size_t i = 0; i < pending_.size();) {
        int state = pc_save_state(pending_[i].number);
        if (state == 0) {
            ++i;
            continue;
        }
        // The entry leaves the queue before its callback runs, because the callback may start
        // another save and so reallocate the vector. The page forgets a finished save once asked,
        // so the entry must not be polled again.
        Pending p = std::move(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (p.done) p.done(state == 1 ? p.name : "");
    }
}

bool WebLinkPort::isWebAddress(const std::string& a) {
    std::string lower;
    for (char c : a.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) return false;
    for (unsigned char c : a)
        if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

void WebLinkPort::open(const std::string& address) {
    if (isWebAddress(address)) pc_open_link(address.c_str());
}

void WebSystemPort::setPointerVisible(bool visible) {
    visible_ = visible;
    apply();
}

void WebSystemPort::setHandCursor(bool hand) {
    if (hand == hand_) return;
    hand_ = hand;
    apply();
}

void WebSystemPort::apply() {
    // Hiding wins over the hand shape, whose flag is kept and takes effect again when the pointer
    // is shown.
    pc_set_cursor(!visible_ ? "none" : hand_ ? "pointer" : "default");
}

void WebSystemPort::quit() {
    pc_leave();
}

}  // namespace pc
