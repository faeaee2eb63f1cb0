// The browser program: the app on a WebGL canvas, driven by the page's animation frames.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/PackageShelf.h"
#include "app/web/WebInput.h"
#include "engine/core/Engine.h"
#include "engine/module/GameModule.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FrameGate.h"
#include "launcher/AdManager.h"
#include "launcher/AdUnits.h"
#include "launcher/Main.h"
#include "platform/ads/AdServices.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/common/PackageLoader.h"
#include "platform/common/ThreadedLoader.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebBrowserPorts.h"
#include "platform/web/WebGlRenderer.h"
#include "platform/web/WebLoader.h"
#include "platform/web/WebPictures.h"

namespace pc {

void registerGames(ModuleRegistry& registry);  // app/Games.cpp

namespace {

// Where the page script puts the packages it fetched (the launcher's before start-up).
constexpr const char* kPackageDir = "/packages";

// Pixels per design unit of a game shown on a screen of this size (games are 800 x 480).
double drawScaleFor(double w, double h) {
    return std::sqrt(std::max(0.0, w / 800.0) * std::max(0.0, h / 480.0));
}

// How far the clock is from the last frame tick to the next (0..1).
double fractionSinceTick(const Scheduler& clock) {
    std::int64_t since = clock.nowUnits() - clock.frame() * Scheduler::kUnitsPerFrame;
    return std::clamp(static_cast<double>(since) / Scheduler::kUnitsPerFrame, 0.0, 1.0);
}

EM_JS(void, pc_page_ready, (), { Module.petcareWeb.ready(); });
// The random seed: the page address's ?seed=N when given (to replay a game exactly, as the
// headless runner's --seed does), else -1.
EM_JS(double, pc_page_seed, (), { return Module.petcareWeb.seed; });

std::uint64_t startSeed() {
    double s = pc_page_seed();
    if (s >= 0) return static_cast<std::uint64_t>(s);
    return static_cast<std::uint64_t>(emscripten_get_now() * 1000);
}
EM_JS(void, pc_page_failed, (const char* why), { Module.petcareWeb.failed(UTF8ToString(why)); });

class WebApp {
  public:
    WebApp(double w, double h, double ratio)
        : engine_(w, h, startSeed()),
          inner_(kPackageDir, atlases_, ThreadedLoader::Mode::Immediate),
          net_(inner_, "packages/", kPackageDir),
          packages_(net_, atlases_),
          audio_(
              [this](const std::string& p, const std::string& s) { return packages_.sound(p, s); }),
          picture_(atlases_),
          print_(atlases_),
          ports_{audio_, packages_, save_, print_, link_, ads_, system_, picture_},
          adManager_(ads_, adunits::kBanner, adunits::kInterstitial),
          renderer_(atlases_) {
        registerGames(modules_);
        launcherPackage_ =
            PackageLoader::loadPath(std::string(kPackageDir) + "/launcher.pkg", &atlases_);
        packages_.keep(launcherPackage_);
        inner_.useLauncher(launcherPackage_);
        engine_.scheduler().onTick([this] { packages_.poll(); });
        // A loaded game shows once its pages are on the GPU, a page a tick.
        inner_.setCompletionGate(
            [this](const LoadedPackage& pkg) { return renderer_.preload(pkg.atlasId()); });
        main_ = std::make_unique<Main>(engine_, ports_, LoadedPackage::libraryOf(launcherPackage_),
                                       modules_, adManager_);
        layout(w, h, ratio);
        input_ = std::make_unique<WebInput>(engine_.stage());
        last_ = emscripten_get_now();
    }

    bool drawable() const { return renderer_.ok(); }

    // One animation frame: input has arrived through the callbacks; time moves on, the
    // screen follows the window's size, and a frame is drawn when something changed.
    void frame() {
        double w = 0, h = 0;
        emscripten_get_element_css_size("#canvas", &w, &h);
        double ratio = emscripten_get_device_pixel_ratio();
        if (w != width_ || h != height_ || ratio != ratio_) layout(w, h, ratio);
        if (input_->takeBack()) engine_.stage().keyDown("back");
        save_.poll();
        double now = emscripten_get_now();
        engine_.advance(std::min(now - last_, 250.0));  // a hidden tab does not replay minutes
        last_ = now;
        Scheduler& clock = engine_.scheduler();
        if (clock.frame() / 48 != ticksSeen_ / 48) renderer_.dropDeadAtlases();
        bool ticked = clock.frame() != ticksSeen_;
        ticksSeen_ = clock.frame();
        if (input_->takeMoved()) system_.setHandCursor(engine_.stage().isOverArmed());
        Stage& stage = engine_.stage();
        bool smooth = stage.hasMotionBetweenTicks();
        if (!ticked && !smooth && !gate_.stale() && !input_->takeChanged()) return;
        list_.clear();
        buildDrawList(stage, Affine{}, list_, smooth ? fractionSinceTick(clock) : 1);
        if (!gate_.offer(list_)) return;
        renderer_.render(gate_.shown(), 0xfff4e0);
    }

  private:
    void layout(double w, double h, double ratio) {
        width_ = w;
        height_ = h;
        ratio_ = ratio;
        emscripten_set_canvas_element_size("#canvas", static_cast<int>(std::round(w * ratio)),
                                           static_cast<int>(std::round(h * ratio)));
        renderer_.setViewport(w, h, ratio);
        renderer_.setDrawScale(drawScaleFor(w, h) * ratio);
        engine_.stage().setSize(w, h);
        if (main_) main_->resize(w, h);
        gate_.invalidate();
    }

    Engine engine_;
    AtlasRegistry atlases_;
    ThreadedLoader inner_;
    WebLoader net_;
    PackageShelf packages_;
    ModuleRegistry modules_;
    std::shared_ptr<const LoadedPackage> launcherPackage_;
    WebAudio audio_;
    WebSaveDialog save_;
    WebPicturePort picture_;
    WebPrintPort print_;
    WebLinkPort link_;
    NoAdService ads_;
    WebSystemPort system_;
    Ports ports_;
    AdManager adManager_;
    WebGlRenderer renderer_;
    std::unique_ptr<Main> main_;
    std::unique_ptr<WebInput> input_;
    FrameGate gate_;
    DrawList list_;
    double width_ = 0, height_ = 0, ratio_ = 1, last_ = 0;
    std::int64_t ticksSeen_ = 0;
};

std::unique_ptr<WebApp> app;

}  // namespace

}  // namespace pc

int main() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false;
    attrs.antialias = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.preserveDrawingBuffer = true;  // frames are drawn only on change
    attrs.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context("#canvas", &attrs);
    if (gl <= 0 || emscripten_webgl_make_context_current(gl) != EMSCRIPTEN_RESULT_SUCCESS) {
        pc::pc_page_failed("This browser cannot draw the app (WebGL is off).");
        return 1;
    }
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    try {
        pc::app = std::make_unique<pc::WebApp>(w, h, emscripten_get_device_pixel_ratio());
    } catch (const std::exception& e) {
        pc::pc_page_failed(e.what());
        return 1;
    }
    if (!pc::app->drawable()) {
        pc::pc_page_failed("This browser cannot draw the app (WebGL shaders failed).");
        return 1;
    }
    pc::pc_page_ready();
    emscripten_set_main_loop([] { pc::app->frame(); }, 0, false);
    return 0;
}
