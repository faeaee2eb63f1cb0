#include "app/DesktopApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/AppRuntime.h"
#include "app/ParentPorts.h"
#include "app/WindowMemory.h"
#include "engine/display/Clip.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FrameGate.h"
#include "launcher/AdManager.h"
#include "launcher/AdOverlay.h"
#include "launcher/AdUnits.h"
#include "launcher/Main.h"
#include "platform/ads/AdServices.h"
#include "platform/common/PageDecoder.h"
#include "platform/common/PngCodec.h"
#include "platform/common/SoftwarePicturePort.h"
#include "platform/sdl/DesktopLinkPort.h"
#include "platform/sdl/DesktopPrintPort.h"
#include "platform/sdl/DesktopSaveDialog.h"
#include "platform/sdl/PageShrink.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "shell/dialogs/AppDialog.h"

namespace pc {

namespace {

// Window input goes to the stage; a resize lays the launcher out again.
class StageInput : public WindowInput {
  public:
    StageInput(AppRuntime& rt, Main*& main, SdlSystem& system, AdOverlay* overlay, FrameGate& gate)
        : rt_(rt), main_(main), system_(system), overlay_(overlay), gate_(gate) {}
    void pointerDown(double x, double y) override { rt_.engine.stage().pointerDown(x, y); }
    void pointerMove(double x, double y) override { rt_.engine.stage().pointerMove(x, y); }
    void pointerUp(double x, double y) override { rt_.engine.stage().pointerUp(x, y); }
    void key(const std::string& name) override {
        if (name == "f11" && onFullscreen) return onFullscreen();
        if (onKey && onKey(name)) return;
        rt_.engine.stage().keyDown(name);
    }
    void resized(int w, int h) override {
        rt_.engine.stage().setSize(w, h);
        if (onResize) onResize(w, h);
        if (main_) main_->resize(w, h);
        if (overlay_) overlay_->layout();
        gate_.invalidate();
    }
    void exposed() override { gate_.invalidate(); }
    void closed() override { system_.quit(); }
    std::function<void(int, int)> onResize;
    std::function<void()> onFullscreen;             // F11
    std::function<bool(const std::string&)> onKey;  // true: taken, the stage does not see it

  private:
    AppRuntime& rt_;
    Main*& main_;
    SdlSystem& system_;
    AdOverlay* overlay_;
    FrameGate& gate_;
};

// Pixels per design unit of a game shown in a window of this size (games are 800 x 480).
double windowDrawScale(int w, int h) {
    return std::sqrt(std::max(0.0, w / 800.0) * std::max(0.0, h / 480.0));
}

// The launcher places its drawings in window pixels, sized with the window: at 1280 x 720
// about one pixel per unit (its 1x pages), in proportion elsewhere.
double launcherDrawScale(int w, int h) {
    return windowDrawScale(w, h) / windowDrawScale(1280, 720);
}

// Milliseconds between two refreshes of the display showing the window (60 Hz when the
// display does not say, as under a virtual X server).
double refreshPeriodMs(SDL_Renderer* renderer) {
    SDL_DisplayMode mode{};
    SDL_Window* w = SDL_RenderGetWindow(renderer);
    int hz = w && SDL_GetWindowDisplayMode(w, &mode) == 0 ? mode.refresh_rate : 0;
    return 1000.0 / (hz >= 30 && hz <= 240 ? hz : 60);
}

// How far the virtual clock is from the last frame tick to the next (0..1). The clock follows
// the wall clock (it is advanced by the time each loop turn took), so this is where the
// display stands between the two tick-exact states.
double fractionSinceTick(const Scheduler& clock) {
    std::int64_t since = clock.nowUnits() - clock.frame() * Scheduler::kUnitsPerFrame;
    return std::clamp(static_cast<double>(since) / Scheduler::kUnitsPerFrame, 0.0, 1.0);
}

// The program's icon on the window: icon.png beside the packages.
void showIcon(SdlWindow& window, const std::string& packageDir) {
    std::ifstream in(packageDir + "/icon.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (png.empty()) return;
    try {
        Image icon = PngCodec::decode(png);
        window.setIcon(icon.rgba.data(), icon.width, icon.height);
    } catch (const std::exception&) {
        // no icon: the desktop shows its own
    }
}

// PETCARE_BENCH_SCREENS=1 (scripts/bench): F9 sends the running game to its next screen in
// the order of its labels, and says which on standard output, so that the bench can measure
// the window on each screen.
bool benchNextScreen(Main& main) {
    GameModule* game = main.game1().module();
    if (!game) return true;
    auto labels = game->root()->symbol().labels;
    if (labels.empty()) return true;
    std::stable_sort(labels.begin(), labels.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::string now = game->screen();
    size_t next = 0;
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i].first == now) next = (i + 1) % labels.size();
    bool ok = game->goToScreen(labels[next].first);
    std::printf("petcare: bench screen %s%s\n", labels[next].first.c_str(), ok ? "" : " (refused)");
    std::fflush(stdout);
    return true;
}

// A page decoded for the window, shrunk there to the window's scale (on the decoding thread).
Image shrinkPage(Image page, double factor) {
    if (factor >= 1 || page.empty()) return page;
    PageShrink shrink(page.width, page.height, PageShrink::shrunkSize(page.width, factor),
                      PageShrink::shrunkSize(page.height, factor));
    Image out;
    out.width = shrink.width();
    out.height = shrink.height();
    out.rgba = shrink.all(page.rgba.data(), 2);
    return out;
}

// A display to open a window on: an X or Wayland one, or a video driver asked for by name.
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

}  // namespace

int runDesktop(const AppOptions& o) {
#ifdef __GLIBC__
    // Pages, their shrunk copies and driver textures are blocks of megabytes that come and go
    // with the screens: each gets its own mapping, returned when freed, so the window's
    // memory falls with them (glibc would otherwise raise this limit as they are freed and
    // keep later ones in its heap).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // The window belongs to the menu entry: X11's class and Wayland's app id name it.
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", "petcare");
    SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", "org.petcare.PetCareTrio");
    // The size of the last run, unless one is given.
    const std::string memory = WindowMemory::file();
    int width = o.width, height = o.height;
    if (!o.sizeGiven && !memory.empty())
        if (auto size = WindowMemory::read(memory)) std::tie(width, height) = *size;
    const std::string packageDir = AppRuntime::findPackageDir(o.packageDir);
    std::unique_ptr<SdlWindow> window;
    const char* noDisplay =
        "petcare: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
        "use --headless to run without one\n";
    // On a plain terminal, say so before the display libraries probe (and print their own
    // noise).
    if (!hasDisplay()) {
        std::fputs(noDisplay, stderr);
        return 1;
    }
    try {
        window = std::make_unique<SdlWindow>("Pet Care Trio", width, height, o.settings.fullscreen);
    } catch (const NoDisplay&) {
        // A display is named but could not be reached (a server gone, no permission).
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        std::fprintf(stderr,
                     "petcare: cannot reach the display (DISPLAY=%s, WAYLAND_DISPLAY=%s); use "
                     "--headless to run without one\n",
                     x11 ? x11 : "", wayland ? wayland : "");
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "petcare: %s\n", e.what());
        return 1;
    }
    showIcon(*window, packageDir);
    window->show();
    AppRuntime rt(window->width(), window->height(),
                  static_cast<std::uint64_t>(SDL_GetPerformanceCounter()), packageDir,
                  ThreadedLoader::Mode::Threaded);
    if (!rt.launcherPackage) {
        std::fprintf(stderr, "petcare: %s\n", rt.launcherError.c_str());
        return 1;
    }
    // Atlas pages are decoded off this thread when a frame needs them, at the scale the
    // window draws, and shrunk to it there; the renderer takes each page as it uploads it and
    // the pixels are freed after the upload. The launcher's start now, while the rest is set
    // up (pages no frame takes are freed after a while).
    PageDecoder decoder(shrinkPage);
    {
        double s = launcherDrawScale(window->width(), window->height());
        int index = ThreadedLoader::prefetchIndex(rt.launcherPackage->scales(), s > 1.25 ? 2 : 1);
        if (index >= 0)
            decoder.requestAll(rt.launcherPackage, static_cast<size_t>(index),
                               SdlRenderer::shrinkFactor(s, index));
    }
    SdlAudio audio(
        [&rt](const std::string& p, const std::string& s) { return rt.packages.sound(p, s); });
    SdlSystem system;
    DesktopLinkPort link;
    DesktopSaveDialog::Options saveOptions;
    saveOptions.folder = o.settings.saveFolder;
    DesktopSaveDialog saveDialog(saveOptions);
    DesktopPrintPort print(rt.atlases);
    SettingsSoundPort parentSound(audio, o.settings);
    SettingsSaveDialog parentSave(saveDialog, o.settings);
    SettingsPrintPort parentPrint(print, o.settings, [&rt] { return rt.engine.now(); });
    SoftwarePicturePort picture(rt.atlases);
    std::unique_ptr<AdPort> ads;
    std::unique_ptr<AdOverlay> overlay;
    if (o.ads == "sim") {
        auto sim = std::make_unique<SimulatedAdService>([&rt](double ms, std::function<void()> fn) {
            rt.engine.scheduler().delay(ms, std::move(fn));
        });
        overlay = std::make_unique<AdOverlay>(rt.engine.stage(), ClipFactory(rt.launcherLibrary()));
        sim->presentBanner = [&overlay] { overlay->showBanner(); };
        sim->presentInterstitial = [&overlay] { overlay->showInterstitial(); };
        ads = std::move(sim);
    } else {
        ads = std::make_unique<NoAdService>();
    }
    Ports ports{parentSound, rt.packages, parentSave, parentPrint, link, *ads, system, picture};
    AdManager adManager(*ads, adunits::kBanner, adunits::kInterstitial);
    Main* mainPtr = nullptr;
    Main main(rt.engine, ports, rt.launcherLibrary(), rt.modules, adManager);
    mainPtr = &main;
    main.setQuitAllowed(o.settings.quit);
    // The app's own dialog, for desktops with no portal and no chooser program; destroyed
    // before the ports that ask it.
    AppDialog appDialog(rt.engine.stage(), ClipFactory(rt.launcherLibrary()));
    saveDialog.setAppDialog(&appDialog);
    print.setAppDialog(&appDialog);
    print.setPdfSaver(&parentSave);
    main.game1().onLoadError = [](const std::string& id, const std::string& error) {
        std::fprintf(stderr, "petcare: game %s could not be loaded: %s\n", id.c_str(),
                     error.c_str());
    };

    SdlRenderer renderer(
        window->renderer(),
        [&rt, &decoder](int atlas, int scale, int page, double factor) -> PagePixels {
            auto pkg = rt.atlases.find(atlas);
            auto s = static_cast<size_t>(scale);
            auto p = static_cast<size_t>(page);
            if (!pkg || p >= pkg->pageCount(s)) return {};
            PageDecoder::Page done;
            if (decoder.take(pkg, s, p, factor, done)) {
                const Image* img = done.image.get();
                return img ? PagePixels{img->rgba.data(), img->width,     img->height,
                                        done.image,       false,          done.factor,
                                        done.pageWidth,   done.pageHeight}
                           : PagePixels{};
            }
            std::shared_ptr<const Image> img;  // decoded by someone else meanwhile
            if (pkg->takeStaged(s, p, img))
                return img ? PagePixels{img->rgba.data(), img->width, img->height, img}
                           : PagePixels{};
            decoder.request(pkg, s, p, factor);
            PagePixels later;
            later.pending = true;
            return later;
        },
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // A game's pages are not decoded while it loads: its screens ask for the pages they draw.
    auto useWindowScale = [&](int w, int h) {
        renderer.setDrawScale(windowDrawScale(w, h));
        renderer.setAtlasDrawScale(rt.launcherPackage->atlasId(), launcherDrawScale(w, h));
    };
    useWindowScale(window->width(), window->height());

    FrameGate gate;
    StageInput sink(rt, mainPtr, system, overlay.get(), gate);
    // The size to remember: the window's last size while it was not full screen.
    std::pair<int, int> windowed{0, 0};
    if (!window->isFullscreen()) windowed = window->windowSize();
    sink.onFullscreen = [&window, &windowed] {
        if (!window->isFullscreen()) windowed = window->windowSize();
        window->toggleFullscreen();
    };
    if (const char* bench = std::getenv("PETCARE_BENCH_SCREENS"); bench && *bench)
        sink.onKey = [&main](const std::string& name) {
            return name == "f9" && benchNextScreen(main);
        };
    sink.onResize = [&useWindowScale, &appDialog, &window, &windowed](int w, int h) {
        if (!window->isFullscreen()) windowed = window->windowSize();
        useWindowScale(w, h);
        appDialog.layout();
    };
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto msSince = [freq](Uint64 from, Uint64 to) { return (to - from) * 1000.0 / freq; };
    DrawList list;
    Scheduler& clock = rt.engine.scheduler();
    Stage& stage = rt.engine.stage();
    std::int64_t ticksSeen = clock.frame();
    // While something moves smoothly, a frame is drawn at every display refresh: the loop
    // wakes a little before each refresh slot (a presenting renderer then waits for the
    // refresh itself; one that does not wait keeps to the slots).
    const double refreshMs = refreshPeriodMs(window->renderer());
    constexpr double kWakeEarlyMs = 1.5;
    const Uint64 loopStart = SDL_GetPerformanceCounter();
    double nextRefresh = 0;  // ms since loopStart
    // PETCARE_FRAME_LOG=FILE: one line per presented frame for the bench (wall-clock ms,
    // whether a game module runs, whether every texture was in, the longest busy stretch of the
    // loop since the previous frame in ms, the fraction between two ticks it was drawn at, the
    // MB of textures kept after it).
    std::FILE* frameLog = nullptr;
    if (const char* path = std::getenv("PETCARE_FRAME_LOG"); path && *path)
        frameLog = std::fopen(path, "w");
    double longestBusy = 0;
    // A frame that would have holes (textures on their way, none standing in) is held back:
    // the last complete frame stays on screen (the loop runs on and answers input) until they are,
    // for at most kHoldMs; then what is there is drawn, and later frames fill in without waiting.
    // 300 ms: about what a screen's pages take to decode and go up here, and still short enough to
    // read as the answer to a tap. A game's first frame (and the window's) waits longer, with the
    // launcher's loading screen still up: drawn in pieces it would look broken.
    constexpr double kHoldMs = 300;
    constexpr double kFirstFrameHoldMs = 2000;
    bool holding = false;
#ifdef __GLIBC__
    std::size_t releasedAtTrim = 0;  // textures freed when the heap was last handed back
#endif
    double holdUntil = 0;  // ms since loopStart
    bool presented = false;
    const GameModule* shownModule = nullptr;
    while (!system.quitRequested()) {
        // Sleep until the next frame tick, delay or timer, the next refresh slot while something
        // moves smoothly, or input; nothing runs between. A held frame looks again shortly.
        if (holding && !renderer.uploading()) {
            window->waitEvent(4);
        } else if (!gate.stale() && !renderer.uploading()) {
            Uint64 now = SDL_GetPerformanceCounter();
            double wait = clock.msUntilNextDue() - msSince(last, now);
            if (stage.hasMotionBetweenTicks())
                wait = std::min(wait, nextRefresh - kWakeEarlyMs - msSince(loopStart, now));
            window->waitEvent(static_cast<int>(std::ceil(std::clamp(wait, 0.0, 250.0))));
        }
        Uint64 busyFrom = SDL_GetPerformanceCounter();
        bool input = window->pumpEvents(sink);
        renderer.uploadSlice(holding ? 15 : 10);  // nothing is drawn meanwhile: more
        saveDialog.poll();                        // finished saves report back on this thread
        Uint64 now = SDL_GetPerformanceCounter();
        double ms = msSince(last, now);
        last = now;
        rt.engine.advance(std::min(ms, 250.0));  // a stall does not replay seconds at once
        bool ticked = clock.frame() != ticksSeen;
        if (ticked) {
            // A game closed by the back button leaves its atlas pages on the GPU: free them.
            // Every two seconds, textures and decoded pages not drawn lately go too.
            if (clock.frame() / 48 != ticksSeen / 48) {
                renderer.dropDeadAtlases(
                    [&rt](int atlas) { return rt.atlases.find(atlas) != nullptr; });
                renderer.trim();
                decoder.dropUntaken(2000);
#ifdef __GLIBC__
                // Freed textures leave holes in the heap: hand them back.
                if (renderer.releasedTextureBytes() != releasedAtTrim) {
                    malloc_trim(0);
                    releasedAtTrim = renderer.releasedTextureBytes();
                }
#endif
            }
            ticksSeen = clock.frame();
        }
        if (input) system.setHandCursor(stage.isOverArmed());
        if (ticked && renderer.incomplete()) gate.invalidate();  // pages still on their way
        // Drawing between ticks: frames go out on the refresh slots only (ticks and input
        // show at the next slot); otherwise a frame is built at a tick, on input or when stale.
        bool smooth = stage.hasMotionBetweenTicks();
        double f = 1;
        if (smooth) {
            double at = msSince(loopStart, now);
            if (at < nextRefresh - kWakeEarlyMs - 0.5 && !gate.stale()) continue;
            nextRefresh += refreshMs;
            // Fallen behind, or the motion just began: the slots start again from now.
            if (nextRefresh - kWakeEarlyMs < at) nextRefresh = at + refreshMs;
            f = fractionSinceTick(clock);
        } else if (!ticked && !input && !gate.stale()) {
            continue;
        }
        list.clear();
        buildDrawList(stage, Affine{}, list, f);
        if (!gate.offer(list)) {
            longestBusy = std::max(longestBusy, msSince(busyFrom, SDL_GetPerformanceCounter()));
            continue;
        }
        const GameModule* module = main.game1().module();
        if (!renderer.prepare(gate.shown()) && (!presented || !renderer.incomplete())) {
            double at = msSince(loopStart, SDL_GetPerformanceCounter());
            if (!holding) {
                holding = true;
                holdUntil =
                    at + (!presented || module != shownModule ? kFirstFrameHoldMs : kHoldMs);
            }
            if (at < holdUntil) {
                gate.invalidate();  // offered again on the next turn, as it is then
                longestBusy = std::max(longestBusy, msSince(busyFrom, SDL_GetPerformanceCounter()));
                continue;
            }
        }
        holding = false;
        presented = true;
        shownModule = module;
        renderer.render(gate.shown(), 0xfff4e0);
        window->present();
        if (frameLog) {
            longestBusy = std::max(longestBusy, msSince(busyFrom, SDL_GetPerformanceCounter()));
            auto wall = std::chrono::duration<double, std::milli>(
                std::chrono::system_clock::now().time_since_epoch());
            std::fprintf(frameLog, "%.1f %d %d %.1f %.3f %.1f\n", wall.count(),
                         main.game1().module() ? 1 : 0, renderer.incomplete() ? 0 : 1, longestBusy,
                         f, static_cast<double>(renderer.textureBytes()) / (1 << 20));
            std::fflush(frameLog);
            longestBusy = 0;
        }
    }
    if (frameLog) std::fclose(frameLog);
    if (windowed.first > 0 && !memory.empty())
        WindowMemory::write(memory, windowed.first, windowed.second);
    saveDialog.setAppDialog(nullptr);
    print.setAppDialog(nullptr);
    audio.stopAll();
    return 0;
}

}  // namespace pc
