/*
 * Opens an SDL window with a renderer and turns SDL events into WindowInput calls. The constructor
 * starts the video subsystem, checks which driver answered, then makes the window and the renderer
 * that draws in it. pumpEvents() drains the SDL queue and scales mouse positions by the ratio of
 * drawable to window size and finger positions by the drawable size, so both arrive in the same
 * pixels.
 */
#include "platform/sdl/SdlWindow.h"

#include <cctype>
#include <stdexcept>

namespace pc {

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the display: ") + SDL_GetError());
    // Without a display SDL falls back to drawing nowhere; a window nobody sees is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Either driver is accepted when the environment named it: SDL_VIDEODRIVER=dummy opens a
    // window, while an unasked fallback to dummy throws.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoDisplay();
    }
    // Linear filtering for scaled textures. SDL reads this when a texture is created, so it is set
    // before there are any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
    // The Android back button then arrives as SDLK_AC_BACK, which keyName() turns into "back",
    // instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Made hidden: it shows (show()) once its renderer and icon are in place, so the desktop
    // never sees a window without its icon.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 200);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
}

SdlWindow::~SdlWindow() {
    // The renderer goes before the window it draws in, and the subsystems last.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// A window 800 units wide with a 1600 pixel drawable maps x = 100 to 100 * 1600 / 800 = 200. A
// window of no width returns x as it came, which avoids dividing by zero.
double SdlWindow::toPixelsX(double x) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ww > 0 ? x * width() / ww : x;
}

double SdlWindow::toPixelsY(double y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return wh > 0 ? y * height() / wh : y;
}

std::string SdlWindow::keyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "back";
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return "menu";
        case SDLK_AC_SEARCH:
            return "search";
        default:
            break;
    }
    std::string name = SDL_GetKeyName(key);
    // The cast keeps bytes above 127, found in UTF-8 key names, from reaching tolower as negative
    // values, which is undefined.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.empty() ? "unknown" : name;
}

bool SdlWindow::pumpEvents(WindowInput& in) {
    SDL_Event e;
    bool any = false;
    while (SDL_PollEvent(&e)) {
        // Set for each event taken, even one the switch passes over.
        any = true;
        switch (e.type) {
            case SDL_QUIT:
                in.closed();
                break;
            case SDL_WINDOWEVENT:
                // The event carries window units, so the size is read again in pixels.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    in.resized(width(), height());
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                         e.window.event == SDL_WINDOWEVENT_RESTORED ||
                         e.window.event == SDL_WINDOWEVENT_SHOWN)
                    in.exposed();
                break;
            case SDL_MOUSEMOTION:
                // SDL marks mouse events made from touches with SDL_TOUCH_MOUSEID; they are
                // skipped because fingers are handled below.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    in.pointerMove(toPixelsX(e.motion.x), toPixelsY(e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.pointerDown(toPixelsX(e.button.x), toPixelsY(e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.pointerUp(toPixelsX(e.button.x), toPixelsY(e.button.y));
                break;
            case SDL_FINGERDOWN:
                // Finger positions are fractions of the window, so 0.5 on a 1600 pixel drawable is
                // 800.
                if (finger_.accept(e.tfinger))
                    in.pointerDown(e.tfinger.x * width(), e.tfinger.y * height());
                break;
            case SDL_FINGERMOTION:
                if (finger_.accept(e.tfinger))
                    in.pointerMove(e.tfinger.x * width(), e.tfinger.y * height());
                break;
            case SDL_FINGERUP:
                if (finger_.accept(e.tfinger))
                    in.pointerUp(e.tfinger.x * width(), e.tfinger.y * height());
                break;
            case SDL_KEYDOWN:
                // A held key is reported once, not at each auto-repeat.
                if (!e.key.repeat) in.key(keyName(e.key.keysym.sym));
                break;
            default:
                break;
        }
    }
    return any;
}

void SdlWindow::setIcon(const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return;
    // The surface borrows the caller's pixels, four bytes each in R, G, B, A order, without
    // copying or changing them. Freeing it leaves them alone.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlWindow::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this one test
    // covers both kinds.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::pair<int, int> SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

}  // namespace pc
