#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/geom/Geometry.h"
#include "engine/ports/LinkPort.h"
#include "engine/ports/PrintPort.h"
#include "engine/ports/SaveDialogPort.h"
#include "engine/ports/SystemPort.h"
#include "platform/headless/EventLog.h"

namespace pc {

// Records every address asked to open; opens nothing.
class HeadlessLinkPort : public LinkPort {
  public:
    explicit HeadlessLinkPort(EventLog& log) : log_(log) {}
    void open(const std::string& address) override;

  private:
    EventLog& log_;
};

// Answers save dialogs as scripted: the next answer is a path to write to, or a cancel.
// With no scripted answer a dialog is cancelled. Files are written whole or not at all.
class HeadlessSaveDialog : public SaveDialogPort {
  public:
    explicit HeadlessSaveDialog(EventLog& log) : log_(log) {}
    void answerWith(const std::string& path) { answers_.push_back(path); }
    void answerCancel() { answers_.push_back(std::nullopt); }
    void save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
              std::function<void(const std::string& savedPath)> done) override;
    void saveTelling(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                     std::function<void(SaveOutcome, const std::string&)> done) override;

  private:
    EventLog& log_;
    std::deque<std::optional<std::string>> answers_;
};

// Answers print dialogs as scripted (a page size, or a cancel; none scripted = cancel) and
// records each job's pages.
class HeadlessPrintPort : public PrintPort {
  public:
    explicit HeadlessPrintPort(EventLog& log) : log_(log) {}
    void answerWith(double pageWidth, double pageHeight) {
        answers_.push_back(Rect{0, 0, pageWidth, pageHeight});
    }
    void answerCancel() { answers_.push_back(std::nullopt); }
    std::unique_ptr<PrintJob> start() override;

  private:
    EventLog& log_;
    std::deque<std::optional<Rect>> answers_;
};

// The system pointer's state and whether the app was asked to quit.
class HeadlessSystemPort : public SystemPort {
  public:
    void setPointerVisible(bool v) override { pointerVisible_ = v; }
    void setHandCursor(bool hand) override { hand_ = hand; }
    void quit() override { quitRequested_ = true; }
    bool pointerVisible() const { return pointerVisible_; }
    bool handCursor() const { return hand_; }
    bool quitRequested() const { return quitRequested_; }

  private:
    bool pointerVisible_ = true;
    bool hand_ = false;
    bool quitRequested_ = false;
};

}  // namespace pc
