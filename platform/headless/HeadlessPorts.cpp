/*
 * Plays the link, print and save dialogs without a user, recording each outcome as JSON in a
 * shared EventLog. Scripted answers are used first, in the order given; when none is left, a
 * callback is asked if one is set, and otherwise the dialog counts as cancelled. Saves do write
 * real files, through writeFileWhole(). The log is held by reference, so it must outlive the
 * ports, their print jobs and any answer still pending.
 */
#include "platform/headless/HeadlessPorts.h"

#include <cstdio>

#include "engine/display/DisplayObject.h"
#include "platform/common/WholeFile.h"
#include "platform/headless/JsonWriter.h"

namespace pc {

void HeadlessLinkPort::open(const std::string& address) {
    JsonWriter j;
    j.beginObject().field("open", address).endObject();
    log_.add(j.str());
}

namespace {

// Collects pages and logs nothing until send() or abandon() is called.
class HeadlessPrintJob : public PrintJob {
  public:
    HeadlessPrintJob(EventLog& log, double w, double h, HeadlessPrintPort::Confirm confirm = {})
        : log_(log), w_(w), h_(h), confirm_(std::move(confirm)) {}
    double pageWidth() const override { return w_; }
    double pageHeight() const override { return h_; }
    void addPage(const DisplayObject& element, const Rect& area) override {
        JsonWriter j;
        j.beginObject()
            .field("element", element.name())
            .field("scaleX", element.scaleX())
            .field("scaleY", element.scaleY())
            .key("area")
            .beginArray()
            .value(area.x)
            .value(area.y)
            .value(area.w)
            .value(area.h)
            .endArray()
            .endObject();
        // Stored as finished JSON, so later changes to the element do not alter the recorded page.
        pages_.push_back(j.str());
    }
    void send() override {
        std::string out = R"({"print":{"pageWidth":)" + JsonWriter::number(w_) +
                          ",\"pageHeight\":" + JsonWriter::number(h_) + ",\"pages\":[";
        for (size_t i = 0; i < pages_.size(); ++i) out += (i ? "," : "") + pages_[i];
        out += "]}}";
        if (!confirm_) return log_.add(out);
        // Asked on sending: the job is logged only once confirmed.
        EventLog& log = log_;
        // Captures the log and a copy of the text, not the job, so the answer may come after the
        // job is destroyed.
        confirm_([&log, out](bool confirmed) {
            log.add(confirmed ? out : std::string(R"({"print":"cancelled"})"));
        });
    }
    // Logs the page size and the reason, but not the pages collected so far.
    void abandon(const std::string& reason) override {
        JsonWriter j;
        j.beginObject()
            .key("print")
            .beginObject()
            .field("pageWidth", w_)
            .field("pageHeight", h_)
            .field("result", "failed")
            .field("reason", reason)
            .endObject()
            .endObject();
        log_.add(j.str());
    }

  private:
    EventLog& log_;
    double w_, h_;
    HeadlessPrintPort::Confirm confirm_;
    std::vector<std::string> pages_;
};

}  // namespace

void HeadlessSaveDialog::save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                              std::function<void(const std::string&)> done) {
    // Drops the outcome, so `done` gets an empty path for a cancel and for a failed write alike.
    saveTelling(std::move(bytes), defaultName,
                [done = std::move(done)](SaveOutcome, const std::string& path) {
                    if (done) done(path);
                });
}

void HeadlessSaveDialog::saveTelling(std::vector<std::uint8_t> bytes,
                                     const std::string& defaultName,
                                     std::function<void(SaveOutcome, const std::string&)> done) {
    if (answers_.empty() && asker_) {
        // The asker may answer later, so the bytes and `done` move into the closure. It also
        // captures `this`, so the dialog must still exist when the answer comes.
        asker_(defaultName, [this, bytes = std::move(bytes), defaultName,
                             done = std::move(done)](std::optional<std::string> answer) {
            answered(bytes, defaultName, std::move(answer), done);
        });
        return;
    }
    // Stays empty when nothing is scripted, which answered() treats just like a scripted cancel.
    std::optional<std::string> answer;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    answered(bytes, defaultName, std::move(answer), done);
}

void HeadlessSaveDialog::answered(
    const std::vector<std::uint8_t>& bytes, const std::string& defaultName,
    std::optional<std::string> answer,
    const std::function<void(SaveOutcome, const std::string&)>& done) {
    // With folder "out", "a.png" becomes "out/a.png" while "/tmp/a.png" is kept. An empty answer
    // stays empty, is refused by writeFileWhole() and ends as failed, not as cancelled.
    if (answer && !folder_.empty() && !answer->empty() && answer->front() != '/')
        answer = folder_ + "/" + *answer;
    JsonWriter j;
    j.beginObject()
        .key("save")
        .beginObject()
        .field("defaultName", defaultName)
        .field("bytes", bytes.size());
    std::string saved;
    SaveOutcome outcome = SaveOutcome::cancelled;
    if (!answer) {
        j.field("result", "cancelled");
    } else if (writeFileWhole(*answer, bytes.data(), bytes.size())) {
        saved = *answer;
        outcome = SaveOutcome::saved;
        j.field("result", "saved").field("path", saved);
    } else {
        outcome = SaveOutcome::failed;
        j.field("result", "failed").field("path", *answer);
    }
    j.endObject().endObject();
    // Logged before `done` runs, so whatever the callback records comes after this entry.
    log_.add(j.str());
    if (done) done(outcome, saved);
}

// Null means cancelled, and that is logged here because no job exists to do it.
std::unique_ptr<PrintJob> HeadlessPrintPort::start() {
    std::optional<Rect> answer;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    } else if (confirm_) {
        // Starts without asking; the job carries `confirm_` along and asks in send().
        return std::make_unique<HeadlessPrintJob>(log_, kAskedWidth, kAskedHeight, confirm_);
    }
    if (!answer) {
        log_.add(R"({"print":"cancelled"})");
        return nullptr;
    }
    // No confirm is passed for a scripted size, so send() logs the job at once.
    return std::make_unique<HeadlessPrintJob>(log_, answer->w, answer->h);
}

}  // namespace pc
