/*
 * Applies a parent's save and print switches in front of the real ports. A refused save still
 * calls `done`, so the caller is not left waiting.
 */
#include "app/ParentPorts.h"

namespace pc {

void SettingsSaveDialog::save(std::vector<std::uint8_t> bytes, const std::string& defaultName,
                              std::function<void(const std::string&)> done) {
    if (allowed_) {
        inner_.save(std::move(bytes), defaultName, std::move(done));
    } else if (done) {
        done("");
    }
}

void SettingsSaveDialog::saveTelling(std::vector<std::uint8_t> bytes,
                                     const std::string& defaultName,
                                     std::function<void(SaveOutcome, const std::string&)> done) {
    if (allowed_) {
        inner_.saveTelling(std::move(bytes), defaultName, std::move(done));
    } else if (done) {
        done(SaveOutcome::cancelled, "");
    }
}

std::unique_ptr<PrintJob> SettingsPrintPort::start() {
    if (!allowed_) return nullptr;
    double now = nowMs_ ? nowMs_() : 0;
    // With a 30 s delay and a job started at 1000 ms, a try at 20000 is refused and one at 31000
    // goes through. `started_` keeps the first print from being measured against 0.
    if (started_ && now - lastStart_ < delayMs_) return nullptr;
    auto job = inner_.start();
    // A null job leaves the time unchanged, so a failed start can be retried at once.
    if (job) {
        started_ = true;
        lastStart_ = now;
    }
    return job;
}

}  // namespace pc
