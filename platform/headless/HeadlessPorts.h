#pragma once
#include <deque>
#include <functional>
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
// With no scripted answer a dialog is cancelled (or handed to the asker, when set). Files are
// written whole or not at all.
class HeadlessSaveDialog : public SaveDialogPort {
  public:
    explicit HeadlessSaveDialog(EventLog& log) : log_(log) {}
    void answerWith(const std::string& path) { answers_.push_back(path); }
    void answerCancel() { answers_.push_back(std::nullopt); }
    // Where an answer that is a bare relative path goes (empty: the working folder).
    void setFolder(const std::string& folder) { folder_ = folder; }
    // With no scripted answer, asks `asker` (the app's own dialog) for the path instead of
    // cancelling; its answer is then used as a scripted one would be.
    using Asker = std::function<void(const std::string& defaultName,
                                     std::function<void(std::optional<std::string>)> answer)>;
    void setAsker(Asker asker) { asker_ = std::move(asker); }
    void save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
              std::function<void(const std::string& savedPath)> done) override;
    void saveTelling(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                     std::function<void(SaveOutcome, const std::string&)> done) override;

  private:
    EventLog& log_;
    void answered(const std::vector<std::uint8_t>& bytes, const std::string& defaultName,
                  std::optional<std::string> answer,
                  const std::function<void(SaveOutcome, const std::string&)>& done);
    std::deque<std::optional<std::string>> answers_;
    std::string folder_;
    Asker asker_;
};

// Answers print dialogs as scripted (a page size, or a cancel; none scripted = cancel, or the
// app's own dialog when set) and records each job's pages.
class HeadlessPrintPort : public PrintPort {
  public:
    explicit HeadlessPrintPort(EventLog& log) : log_(log) {}
    void answerWith(double pageWidth, double pageHeight) {
        answers_.push_back(Rect{0, 0, pageWidth, pageHeight});
    }
    void answerCancel() { answers_.push_back(std::nullopt); }
    std::unique_ptr<PrintJob> start() override;
    // With no scripted answer, a job on an A4 page starts and `confirm` (the app's own
    // dialog) is asked when it is sent; it answers whether to print.
    using Confirm = std::function<void(std::function<void(bool)> answer)>;
    void setConfirmOnSend(Confirm confirm) { confirm_ = std::move(confirm); }
    static constexpr double kAskedWidth = 595, kAskedHeight = 842;

  private:
    EventLog& log_;
    std::deque<std::optional<Rect>> answers_;
    Confirm confirm_;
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
