#pragma once
#include <emscripten/html5.h>

namespace pc {

class Stage;

// Mouse, touch and keys of the page, to the stage. One finger is the pointer: a second
// finger while the first is down is ignored. Escape and the browser's back (history) are
// the back key.
class WebInput {
  public:
    explicit WebInput(Stage& stage);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Whether input arrived since the last call.
    bool takeChanged();
    // Whether the pointer moved (or went down or up) since the last call.
    bool takeMoved();
    // Whether the browser's back was pressed since the last call.
    bool takeBack();

  private:
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    void down(double x, double y);
    void move(double x, double y);
    void up(double x, double y);

    Stage& stage_;
    bool mouseDown_ = false;
    long finger_ = -1;  // the touch that is the pointer, -1 when none
    bool changed_ = false, moved_ = false;
};

}  // namespace pc
