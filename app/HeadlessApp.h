/*
 * Owns the parts of a windowless run and offers them to the runner through the RunnerHost
 * overrides. Member order matters here: later ports are built from references to earlier members,
 * while the launcher, ad and dialog objects are pointers filled in by the constructor body.
 */
#pragma once
#include <memory>

#include "app/AppOptions.h"
#include "app/AppRuntime.h"
#include "app/ParentPorts.h"
#include "launcher/AdManager.h"
#include "launcher/AdOverlay.h"
#include "launcher/Main.h"
#include "platform/ads/AdServices.h"
#include "platform/common/SoftwarePicturePort.h"
#include "platform/headless/EventLog.h"
#include "platform/headless/HeadlessPorts.h"
#include "platform/headless/HeadlessSoundPort.h"
#include "platform/headless/runner/RunnerHost.h"
#include "shell/dialogs/AppDialog.h"

namespace pc {

// The real app with virtual time and recording ports, driven by the runner.
class HeadlessApp : public RunnerHost {
  public:
    explicit HeadlessApp(const AppOptions& options);
    ~HeadlessApp() override;

    Engine& engine() override { return runtime_.engine; }
    // Can be null, for example when no game is loaded, so callers test it first.
    GameModule* game() override { return main_->game1().module(); }
    std::string drainSounds() override { return soundLog_.drain(); }
    std::string drainLog() override { return log_.drain(); }
    // Gives out the recording dialog itself, beneath the parent-settings wrapper that the launcher
    // uses.
    HeadlessSaveDialog& saveDialog() override { return saveDialog_; }
    HeadlessPrintPort& printPort() override { return print_; }
    bool shot(const std::string& file, std::string& error) override;
    bool quitRequested() override { return system_.quitRequested(); }
    std::string launcherState() override;
    void resize(int width, int height) override;

    Main& launcher() { return *main_; }
    AtlasRegistry& atlases() { return runtime_.atlases; }
    const std::string& launcherError() const { return runtime_.launcherError; }

  private:
    // Static because it runs in the initialiser list, before the later members exist.
    static std::unique_ptr<AdPort> makeAds(const std::string& mode, Scheduler& scheduler,
                                           EventLog& log);

    // Declared first, so it is destroyed after the members that use its engine, atlases and
    // packages.
    AppRuntime runtime_;
    EventLog log_, soundLog_;
    HeadlessSoundPort sound_;
    // Must follow runtime_ and log_, which makeAds() uses, and precede ports_, which dereferences
    // it.
    std::unique_ptr<AdPort> ads_;
    HeadlessLinkPort link_;
    HeadlessSaveDialog saveDialog_;
    HeadlessPrintPort print_;
    HeadlessSystemPort system_;
    SoftwarePicturePort picture_;
    SettingsSoundPort parentSound_;
    SettingsSaveDialog parentSave_;
    SettingsPrintPort parentPrint_;
    Ports ports_;
    std::unique_ptr<AdManager> adManager_;
    std::unique_ptr<Main> main_;
    // Null unless the ads are simulated.
    std::unique_ptr<AdOverlay> adOverlay_;
    // Null unless the appDialogs option is set.
    std::unique_ptr<AppDialog> appDialog_;
};

}  // namespace pc
