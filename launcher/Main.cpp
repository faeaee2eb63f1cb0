/*
 * Builds the launcher's display tree and runs the cycle from menu to game and back. An icon tap
 * passes through clicked and, at once or after a delay, startChosenGame, which puts the game host,
 * the back button and the strips on the view; add1 takes the host and button off again. busy_
 * spans the whole cycle, while shown_ covers only the part in which the host is on the view. The
 * callbacks for loads, timers and keys capture this, so their handles are kept and cancelled on
 * destruction.
 */
#include "launcher/Main.h"

#include "engine/core/Engine.h"
#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "launcher/IconLayout.h"

namespace pc {

namespace {

// "image_main/112.png" -> "112": the text after the last "/", up to its first ".".
std::string moduleIdFromAddress(const std::string& address) {
    // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole address is
    // used; without a dot the whole name is kept.
    std::string file = address.substr(address.find_last_of('/') + 1);
    return file.substr(0, file.find('.'));
}

// Scales an element so that its unscaled size becomes w x h.
void sizeTo(DisplayObject& obj, double w, double h) {
    // Local bounds ignore the element's own scale, so repeated calls on resize do not build up. An
    // element with no width or height keeps its scale on that axis.
    Rect b = obj.localBounds();
    if (b.w > 0) obj.setScaleX(w / b.w);
    if (b.h > 0) obj.setScaleY(h / b.h);
}

}  // namespace

// Children are added from bottom to top: background, icons, exit button, strips. The game host is
// created here but joins the view only when a game starts. layout comes last because it positions
// the objects made before it and uses game1_ through placeHost.
Main::Main(Engine& engine, Ports& ports, std::shared_ptr<const Library> launcherLibrary,
           const ModuleRegistry& registry, AdManager& ads, std::vector<std::string> ids)
    : engine_(engine),
      ports_(ports),
      factory_(std::move(launcherLibrary)),
      ads_(ads),
      iconIds_(std::move(ids)),
      width_(engine.stage().width()),
      height_(engine.stage().height()),
      view_(std::make_shared<Container>()) {
    view_->setName("main");
    engine_.stage().addChild(view_);
    keyListener_ =
        engine_.stage().addListener(events::keyDown, [this](Event& e) { deviceKeypress(e.key); });

    // The background shows once its picture has arrived; its place is set at once.
    background_ = std::make_shared<Container>();
    background_->setName("background");
    view_->addChild(background_);
    LoadCallbacks<LoadedPicture> bg;
    bg.complete = [this](const LoadedPicture& pic) {
        if (pic.drawing)
            background_->addChild(
                std::make_shared<Shape>(std::shared_ptr<const Drawing>(pic.library, pic.drawing)));
    };
    // The handle is kept so that the destructor can cancel a load whose callback would otherwise
    // use a destroyed Main.
    loads_.push_back(ports_.loader.loadPicture("image_background/background1.png", std::move(bg)));

    loadericon();

    exitButton_ = art("Q", "Q");
    if (exitButton_) {
        exitButton_->setArmed(true);
        exitButton_->addListener(events::tap, [this](Event&) { close(); });
        view_->addChild(exitButton_);
    }
    game1_ = std::make_unique<Game1>(engine_, ports_, registry);
    game1_->failurePicture = [this] { return art("LoadFailed", Game1::kFailureName); };
    game1_->onGameLoaded = [this] { showMenu(false); };
    init();
    topStrip_ = art("N", "N");
    adStrip_ = art("ad", "ad");
    placeStrips();
    layout();
}

// Everything that could still call back into this object is cancelled first; then the host goes,
// and last the view leaves the stage.
Main::~Main() {
    for (auto& l : loads_)
        if (l) l->cancel();
    for (auto& t : reloadTimers_)
        if (t) t->cancel();
    if (timer1_) timer1_->cancel();
    if (keyListener_) keyListener_->cancel();
    game1_.reset();
    if (view_->parent()) view_->parent()->removeChild(view_.get());
}

// Returns null when the factory has no clip for the symbol, so callers test the result before
// using it.
std::shared_ptr<Clip> Main::art(const std::string& symbol, const std::string& name) {
    auto clip = factory_.make(symbol);
    if (clip) clip->setName(name);
    return clip;
}

// Creates the icon containers at once, in the order of iconIds_, and fills each when its picture
// arrives. Layout therefore does not have to wait for the loads.
void Main::loadericon() {
    for (const std::string& id : iconIds_) {
        auto icon = std::make_shared<Container>();
        icon->setName("icon" + id);
        icon->setArmed(true);  // the hand cursor over the icon
        view_->addChild(icon);
        icons_.push_back(icon);
        LoadCallbacks<LoadedPicture> cb;
        // A weak pointer keeps a pending load from holding the icon alive; the callback does
        // nothing if the icon has gone.
        std::weak_ptr<Container> weak = icon;
        cb.complete = [this, weak](const LoadedPicture& pic) {
            auto holder = weak.lock();
            if (!holder || !pic.drawing) return;
            // The picture's own area takes the taps: a holder around the drawing is the target.
            auto picture = std::make_shared<Container>();
            picture->setName("picture");
            picture->addChild(
                std::make_shared<Shape>(std::shared_ptr<const Drawing>(pic.library, pic.drawing)));
            // The address is copied into the tap listener, because the tap comes long after this
            // callback and its pic reference have ended.
            std::string address = pic.address;
            picture->addListener(events::tap, [this, address](Event&) { clicked(address); });
            holder->addChild(picture);
        };
        // A picture that cannot be loaded leaves its icon empty; it then takes no taps.
        loads_.push_back(ports_.loader.loadPicture("image_main/" + id + ".png", std::move(cb)));
    }
}

void Main::init() {
    ads_.showBanner();
    ads_.LoadInterstitial();
}

// Removing and adding again moves the strips to the end of the child list. This must be repeated
// after anything else is added to the view, as startChosenGame does.
void Main::placeStrips() {
    for (auto& strip : {topStrip_, adStrip_}) {
        if (!strip) continue;
        if (strip->parent()) strip->parent()->removeChild(strip.get());
        view_->addChild(strip);  // on top of everything, the game included
    }
}

void Main::layout() {
    background_->setX(0);
    background_->setY(AdManager::kBannerHeight);
    // The picture is stretched separately on each axis to fill the area below the banner, so its
    // proportions can change.
    background_->setScaleX(width_ / kBackgroundWidth);
    background_->setScaleY((height_ - AdManager::kBannerHeight) / kBackgroundHeight);

    // layoutIcons returns one entry for each icon, so the same index is valid in both lists; with
    // no icons both are empty.
    auto places = layoutIcons(static_cast<int>(icons_.size()), width_, height_);
    for (size_t i = 0; i < icons_.size(); ++i) {
        icons_[i]->setX(places[i].x);
        icons_[i]->setY(places[i].y);
        icons_[i]->setScaleX(places[i].scaleX);
        icons_[i]->setScaleY(places[i].scaleY);
    }
    if (exitButton_) {
        // The exit button is a square a tenth of the screen height, set in the bottom right
        // corner: on 1000 x 600 it is 60 wide at x = 940, y = 540.
        sizeTo(*exitButton_, 0.1 * height_, 0.1 * height_);
        exitButton_->setX(width_ - 0.1 * height_);
        exitButton_->setY(height_ - 0.1 * height_);
    }
    if (topStrip_) {
        sizeTo(*topStrip_, width_ + 100, 31);
        topStrip_->setX(0);
        topStrip_->setY(AdManager::kBannerHeight);
    }
    if (adStrip_) {
        sizeTo(*adStrip_, width_ + 100, AdManager::kBannerHeight);
        adStrip_->setX(0);
        adStrip_->setY(0);
    }
    placeHost();
}

// Called from layout and again from startChosenGame, because the back button is made anew for each
// game and has no size or place until then.
void Main::placeHost() {
    auto& host = *game1_->view();
    host.setScaleX(width_ / Game1::kGameWidth);
    host.setScaleY((height_ - AdManager::kBannerHeight) / Game1::kGameHeight);
    host.setX(0);
    host.setY(AdManager::kBannerHeight);
    if (backButton_) {
        sizeTo(*backButton_, 0.11 * height_, 0.11 * height_);
        backButton_->setX(0);
        backButton_->setY(height_ - 0.11 * height_);
    }
}

void Main::showMenu(bool shown) {
    background_->setVisible(shown);
    for (auto& icon : icons_) icon->setVisible(shown);
}

void Main::resize(double W, double H) {
    width_ = W;
    height_ = H;
    layout();
}

void Main::clicked(const std::string& pictureAddress) {
    // One game at a time: taps while a game waits, loads or is shown start nothing more.
    if (busy_) return;
    busy_ = true;
    // Readiness is read before the show call, since showing can use up the loaded interstitial, as
    // SimulatedAdService does.
    int ready = ads_.test();
    path_ = moduleIdFromAddress(pictureAddress);
    ads_.showInterstitial();
    if (ready == 1) {
        // path_ cannot change during the wait, because busy_ already turns further taps away.
        timer1_ = engine_.scheduler().every(kStartDelayMs, 1, [this](int) { startChosenGame(); });
    } else {
        startChosenGame();
    }
}

// Reached directly from clicked or from timer1_. The menu is not hidden here but in onGameLoaded,
// so it stays visible beneath the host until the game has loaded.
void Main::startChosenGame() {
    timer1_.reset();
    // Every game start runs its own reload timer to its end.
    reloadTimers_.push_back(
        engine_.scheduler().every(kReloadPeriodMs, kReloadTicks, [this](int) { timerHandler(); }));
    backButton_ = art("S2", "s2");
    game1_->path1 = path_;
    game1_->dd();
    // The order of adding sets the stacking: the host covers the menu, the back button lies over
    // the host, and placeStrips then lifts the strips above both.
    view_->addChild(game1_->view());
    if (backButton_) {
        backButton_->setArmed(true);
        backButton_->addListener(events::tap, [this](Event&) { add1(); });
        view_->addChild(backButton_);
    }
    shown_ = true;
    placeHost();
    placeStrips();
}

void Main::timerHandler() {
    ads_.LoadInterstitial();
}

// Undoes startChosenGame. The shown_ test makes a call without a game on screen harmless,
// including one made during the delay before a start, when busy_ must stay set.
void Main::add1() {
    if (!shown_) return;
    ads_.LoadInterstitial();
    ports_.sound.stopAll();
    game1_->unload();
    view_->removeChild(game1_->view().get());
    if (backButton_) {
        view_->removeChild(backButton_.get());
        backButton_.reset();
    }
    ports_.system.setPointerVisible(true);  // a game may have hidden it for a tool in hand
    showMenu(true);
    shown_ = false;
    // Cleared last, so icon taps count again only once the menu is back.
    busy_ = false;
}

// Sounds stop even when quitting is not allowed.
void Main::close() {
    ports_.sound.stopAll();
    if (quitAllowed_) ports_.system.quit();
}

void Main::setQuitAllowed(bool allowed) {
    quitAllowed_ = allowed;
    if (exitButton_) exitButton_->setVisible(allowed);
}

// Any key stops the sounds, but only the three named keys can quit.
void Main::deviceKeypress(const std::string& key) {
    ports_.sound.stopAll();
    if (quitAllowed_ && (key == "menu" || key == "back" || key == "search")) {
        ports_.sound.stopAll();
        ports_.system.quit();
    }
}

}  // namespace pc
