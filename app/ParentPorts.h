#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/ParentSettings.h"
#include "engine/ports/PrintPort.h"
#include "engine/ports/SaveDialogPort.h"
#include "engine/ports/SoundPort.h"

namespace pc {

// The platform's save dialog as the parent settings allow it: with `save = no` the save
// button is not shown, no dialog opens and nothing is written (a caller hears a cancel).
class SettingsSaveDialog : public SaveDialogPort {
  public:
    SettingsSaveDialog(SaveDialogPort& inner, const ParentSettings& settings)
        : inner_(inner), allowed_(settings.save) {}
    bool available() const override { return allowed_ && inner_.available(); }
    void save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
              std::function<void(const std::string& savedPath)> done) override;
    void saveTelling(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                     std::function<void(SaveOutcome, const std::string&)> done) override;

  private:
    SaveDialogPort& inner_;
    bool allowed_;
};

// The platform's print port as the parent settings allow it: with `print = no` the print
// button is not shown and no dialog opens; after a job has started, none starts (and no dialog
// opens) until `print-delay` seconds have passed on `nowMs`, so a child tapping print again and
// again prints once.
class SettingsPrintPort : public PrintPort {
  public:
    SettingsPrintPort(PrintPort& inner, const ParentSettings& settings,
                      std::function<double()> nowMs)
        : inner_(inner),
          allowed_(settings.print),
          delayMs_(settings.printDelaySeconds * 1000),
          nowMs_(std::move(nowMs)) {}
    std::unique_ptr<PrintJob> start() override;
    bool available() const override { return allowed_ && inner_.available(); }

  private:
    PrintPort& inner_;
    bool allowed_;
    double delayMs_;
    std::function<double()> nowMs_;
    bool started_ = false;
    double lastStart_ = 0;
};

// The platform's sound port, or silence with `sound = no`.
class SettingsSoundPort : public SoundPort {
  public:
    SettingsSoundPort(SoundPort& inner, const ParentSettings& settings)
        : inner_(inner), allowed_(settings.sound) {}
    std::shared_ptr<SoundChannel> play(const std::string& package, const std::string& sound,
                                       int repeats, const std::string& slot) override {
        return allowed_ ? inner_.play(package, sound, repeats, slot) : inner_.silent();
    }
    std::shared_ptr<SoundChannel> silent() override { return inner_.silent(); }
    void stopAll() override { inner_.stopAll(); }

  private:
    SoundPort& inner_;
    bool allowed_;
};

}  // namespace pc
