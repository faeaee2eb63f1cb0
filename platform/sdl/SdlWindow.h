#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/sdl/FingerPointer.h"

namespace pc {

// Receives the window's input, already mapped to the app's terms: pointer positions in
// drawable pixels, key names ("back" for Escape and the Android back key, "menu", "search").
class WindowInput {
  public:
    virtual ~WindowInput() = default;
    virtual void pointerDown(double x, double y) = 0;
    virtual void pointerMove(double x, double y) = 0;
    virtual void pointerUp(double x, double y) = 0;
    virtual void key(const std::string& name) = 0;
    virtual void resized(int width, int height) = 0;
    // The window's picture was lost (uncovered, restored): it must be drawn again.
    virtual void exposed() {}
    virtual void closed() = 0;
};

// There is no display to open a window on.
class NoDisplay : public std::runtime_error {
  public:
    NoDisplay() : std::runtime_error("no display to open a window on") {}
};

// A resizable SDL window with a GPU renderer that presents in step with the display.
class SdlWindow {
  public:
    // Throws NoDisplay when there is no display, std::runtime_error when no window can be
    // made on it.
    SdlWindow(const std::string& title, int width, int height, bool fullscreen);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // Size of the drawable area in pixels.
    int width() const;
    int height() const;
    // Delivers pending events to `input`; true when any reached it.
    bool pumpEvents(WindowInput& input);
    // Sleeps until an event is pending or `ms` milliseconds passed (0: does not sleep).
    void waitEvent(int ms) { SDL_WaitEventTimeout(nullptr, ms); }
    void present() { SDL_RenderPresent(renderer_); }

    static std::string keyName(SDL_Keycode key);

    // The window's icon, from RGBA pixels (kept by SDL).
    void setIcon(const std::uint8_t* rgba, int width, int height);
    // Shows the window (it is made hidden).
    void show() { SDL_ShowWindow(window_); }
    // Full screen on the window's display, or back to a window.
    void toggleFullscreen();
    bool isFullscreen() const;
    // The window's size on the desktop (not the drawable pixels).
    std::pair<int, int> windowSize() const;

  private:
    double toPixelsX(double windowX) const;
    double toPixelsY(double windowY) const;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FingerPointer finger_;
};

}  // namespace pc
