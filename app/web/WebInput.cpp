/*
 * Turns the page's mouse, touch and key events into pointer and key calls on the stage. The
 * constructor registers static handlers with this object as their user data, and each handler
 * casts that pointer back to reach the shared state. Mouse and touch meet in down, move and up,
 * which mark the input as changed before calling the stage. The browser's history back takes
 * another path: it is polled from the page's script and sets no flag here.
 */
#include "app/web/WebInput.h"

#include <emscripten.h>

#include <cstring>

#include "engine/display/Stage.h"

namespace pc {

namespace {

EM_JS(int, pc_take_history_back, (), { return Module.petcareWeb.takeBack() ? 1 : 0; });

// Null means the key is not ours, and onKey then leaves it to the browser.
const char* keyName(const EmscriptenKeyboardEvent& e) {
    if (std::strcmp(e.key, "Escape") == 0 || std::strcmp(e.key, "GoBack") == 0 ||
        std::strcmp(e.key, "BrowserBack") == 0)
        return "back";
    if (std::strcmp(e.key, "ContextMenu") == 0) return "menu";
    if (std::strcmp(e.key, "BrowserSearch") == 0) return "search";
    return nullptr;
}

}  // namespace

WebInput::WebInput(Stage& stage) : stage_(stage) {
    const char* canvas = "#canvas";
    emscripten_set_mousedown_callback(canvas, this, true, onMouse);
    // Moves and the release count outside the canvas too, so a drag always ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_touchstart_callback(canvas, this, true, onTouch);
    emscripten_set_touchmove_callback(canvas, this, true, onTouch);
    emscripten_set_touchend_callback(canvas, this, true, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
}

WebInput::~WebInput() {
    // A null callback removes the handler. The handlers hold a raw pointer to this object, so each
    // target and event registered in the constructor needs its match here.
    emscripten_set_mousedown_callback("#canvas", nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_touchstart_callback("#canvas", nullptr, true, nullptr);
    emscripten_set_touchmove_callback("#canvas", nullptr, true, nullptr);
    emscripten_set_touchend_callback("#canvas", nullptr, true, nullptr);
    emscripten_set_touchcancel_callback("#canvas", nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

// Reading clears only this flag. A key press sets changed_ but not moved_, so the two can differ.
bool WebInput::takeChanged() {
    bool c = changed_;
    changed_ = false;
    return c;
}

bool WebInput::takeMoved() {
    bool m = moved_;
    moved_ = false;
    return m;
}

bool WebInput::takeBack() {
    return pc_take_history_back() != 0;
}

void WebInput::down(double x, double y) {
    changed_ = moved_ = true;
    stage_.pointerDown(x, y);
}

void WebInput::move(double x, double y) {
    changed_ = moved_ = true;
    stage_.pointerMove(x, y);
}

void WebInput::up(double x, double y) {
    changed_ = moved_ = true;
    stage_.pointerUp(x, y);
}

EM_BOOL WebInput::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    // A plain move reports button 0, so it passes this test.
    if (in.finger_ >= 0 || e->button != 0) return false;  // a finger is the pointer now
    double x = e->clientX, y = e->clientY;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        in.mouseDown_ = true;
        in.down(x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        in.move(x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && in.mouseDown_) {
        in.mouseDown_ = false;
        in.up(x, y);
    }
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL WebInput::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that are resting unchanged.
        if (!t.isChanged) continue;
        double x = t.clientX, y = t.clientY;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // If finger 5 is down and 7 lands, 7 is skipped here and its moves fail the identifier
            // test below. After 5 lifts, 7 stays ignored until it touches down anew.
            if (in.finger_ >= 0) continue;  // a second finger is ignored
            in.finger_ = t.identifier;
            in.down(x, y);
        } else if (t.identifier == in.finger_) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                in.move(x, y);
            } else {
                // A cancelled touch ends here too, so the stage still gets its release.
                in.finger_ = -1;
                in.up(x, y);
            }
        }
    }
    return true;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL WebInput::onKey(int, const EmscriptenKeyboardEvent* e, void* self) {
    // A held key acts once.
    if (e->repeat) return false;
    const char* name = keyName(*e);
    if (!name) return false;
    auto& in = *static_cast<WebInput*>(self);
    in.changed_ = true;
    in.stage_.keyDown(name);
    return true;
}

}  // namespace pc
