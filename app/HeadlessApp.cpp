/*
 * Puts together a complete run of the app without a window and carries out the runner's requests
 * on it. The constructor first builds the ports over the shared engine and logs, then sets their
 * callbacks, and then creates the ad objects, the launcher and the optional dialog on top. Ad
 * calls and load failures go into one log, while sounds have their own. Screenshots are made on
 * demand from the state the stage is in at that moment.
 */
#include "app/HeadlessApp.h"

#include <cstdio>

#include "engine/render/DrawListBuilder.h"
#include "launcher/AdUnits.h"
#include "platform/common/PngCodec.h"
#include "platform/common/SoftwareRenderer.h"
#include "platform/common/WholeFile.h"
#include "platform/headless/JsonWriter.h"

namespace pc {

// Any mode other than "ready" or "fail" falls through to the service without ads. The report
// callback keeps a reference to `log`, and the simulated service's delay callback one to
// `scheduler`, so both must outlive the returned object.
std::unique_ptr<AdPort> HeadlessApp::makeAds(const std::string& mode, Scheduler& scheduler,
                                             EventLog& log) {
    AdCallLog report = [&log](const std::string& json) { log.add(json); };
    if (mode == "ready")
        return std::make_unique<SimulatedAdService>(
            [&scheduler](double ms, std::function<void()> fn) {
                scheduler.delay(ms, std::move(fn));
            },
            report);
    if (mode == "fail") return std::make_unique<FailingAdService>(report);
    return std::make_unique<NoAdService>(report);
}

// `ports_` gets the parent-settings wrappers, not the recording ports beneath them, so a print or
// save that is switched off never reaches the recorder. The print delay runs on the engine's
// clock: when one is set, a script has to advance virtual time before it can print again.
HeadlessApp::HeadlessApp(const AppOptions& o)
    : runtime_(o.width, o.height, o.seed, AppRuntime::findPackageDir(o.packageDir),
               ThreadedLoader::Mode::Immediate),
      sound_(soundLog_),
      ads_(makeAds(o.ads, runtime_.engine.scheduler(), log_)),
      link_(log_),
      saveDialog_(log_),
      print_(log_),
      picture_(runtime_.atlases),
      parentSound_(sound_, o.settings),
      parentSave_(saveDialog_, o.settings),
      parentPrint_(print_, o.settings, [this] { return runtime_.engine.now(); }),
      ports_{parentSound_, runtime_.packages, parentSave_, parentPrint_, link_,
             *ads_,        system_,           picture_} {
    saveDialog_.setFolder(o.settings.saveFolder);
    sound_.setClock([this] { return runtime_.engine.now(); });
    sound_.setLengthLookup([this](const std::string& p, const std::string& s) {
        return runtime_.packages.soundLengthMs(p, s);
    });
    // The cast succeeds only for the simulated service; otherwise adOverlay_ stays null, which is
    // why resize() tests it.
    if (auto* sim = dynamic_cast<SimulatedAdService*>(ads_.get())) {
        adOverlay_ = std::make_unique<AdOverlay>(runtime_.engine.stage(),
                                                 ClipFactory(runtime_.launcherLibrary()));
        sim->presentBanner = [this] { adOverlay_->showBanner(); };
        sim->presentInterstitial = [this] { adOverlay_->showInterstitial(); };
    }
    adManager_ = std::make_unique<AdManager>(*ads_, adunits::kBanner, adunits::kInterstitial);
    main_ = std::make_unique<Main>(runtime_.engine, ports_, runtime_.launcherLibrary(),
                                   runtime_.modules, *adManager_);
    main_->setQuitAllowed(o.settings.quit);
    if (o.appDialogs) {
        appDialog_ = std::make_unique<AppDialog>(runtime_.engine.stage(),
                                                 ClipFactory(runtime_.launcherLibrary()));
        // This text is only shown in the dialog. The asker captures it by value because the local
        // is gone once the constructor returns.
        std::string place =
            o.settings.saveFolder.empty() ? "the working folder" : o.settings.saveFolder;
        saveDialog_.setAsker([this, place](const std::string& name, auto answer) {
            appDialog_->askName("Save the picture", "In " + place, name, std::move(answer));
        });
        print_.setConfirmOnSend([this](std::function<void(bool)> answer) {
            appDialog_->askChoice("Print the picture on", {"Test printer (A4)"},
                                  [answer = std::move(answer)](std::optional<std::size_t> i) {
                                      // The first printer has index 0, so the test is for a choice
                                      // being present, not for its value: index 0 answers true and
                                      // an empty optional answers false.
                                      answer(i.has_value());
                                  });
        });
    }
    main_->game1().onLoadError = [this](const std::string& id, const std::string& error) {
        std::fprintf(stderr, "petcare: game %s could not be loaded: %s\n", id.c_str(),
                     error.c_str());
        JsonWriter j;
        // For the id "lion" this logs {"loadFailed":{"id":"lion","error":"..."}}; the two
        // endObject() calls below close the inner and then the outer object.
        j.beginObject().key("loadFailed").beginObject().field("id", id).field("error", error);
        log_.add(j.endObject().endObject().str());
    };
}

// Left to declaration order, adOverlay_ would go before main_. The resets take the launcher down
// while the overlay and the ad manager it was given still exist.
HeadlessApp::~HeadlessApp() {
    appDialog_.reset();
    main_.reset();
    adOverlay_.reset();
    adManager_.reset();
}

bool HeadlessApp::shot(const std::string& file, std::string& error) {
    Stage& stage = runtime_.engine.stage();
    DrawList list;
    buildDrawList(stage, Affine{}, list);
    // Fractions of the stage size are cut off: a stage 800.5 wide gives an image 800 pixels wide.
    Image image(static_cast<int>(stage.width()), static_cast<int>(stage.height()), 0xfff4e0ff);
    SoftwareRenderer renderer(runtime_.atlases);
    renderer.render(list, image);
    std::string png = PngCodec::encode(image);
    // A failed write is the one case reported as false; `error` is left untouched on success.
    if (!writeFileWhole(file, png.data(), png.size())) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace pc

namespace pc {

void HeadlessApp::resize(int width, int height) {
    // The layout() calls below are given no size, so the stage must already have the new one.
    runtime_.engine.stage().setSize(width, height);
    main_->resize(width, height);
    if (adOverlay_) adOverlay_->layout();
    if (appDialog_) appDialog_->layout();
}

std::string HeadlessApp::launcherState() {
    JsonWriter j;
    j.beginObject()
        .field("path", main_->path())
        .field("gameShown", main_->gameShown())
        .field("loading", main_->game1().loading())
        .field("remainingAfterUnload", main_->game1().remainingAfterUnload())
        .field("pointerVisible", system_.pointerVisible())
        .endObject();
    return j.str();
}

}  // namespace pc
