/*
 * Decides where a print goes and on what page size, then returns a DesktopPrintJob set up for it.
 * start() tries the desktop portal, then a zenity or kdialog list, then the app's own dialog; a
 * null job means cancelled or nobody to ask. The first two ask before the pages are drawn, while
 * the app's dialog asks on sending, through the job's askOnSend. Jobs keep references to this
 * port's libraries and to the atlases, so both must outlive them.
 */
#include "platform/sdl/DesktopPrintPort.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <regex>

#include "platform/sdl/ChooserProgram.h"
#include "platform/sdl/DesktopPortal.h"
#include "platform/sdl/DesktopPrintLibraries.h"
#include "platform/sdl/DesktopSaveDialog.h"

namespace pc {

DesktopPrintPort::DesktopPrintPort(const AtlasRegistry& atlases)
    : DesktopPrintPort(atlases, Options{}) {}

DesktopPrintPort::DesktopPrintPort(const AtlasRegistry& atlases, Options options)
    : atlases_(atlases),
      options_(std::move(options)),
      libs_(std::make_unique<DesktopPrintLibraries>()) {
    // The variable can only switch the dialogs off; its value is not looked at.
    if (std::getenv("PETCARE_NO_PRINT_DIALOG")) options_.useDialog = false;
    if (options_.pdfFolder.empty()) options_.pdfFolder = DesktopSaveDialog::defaultPicturesFolder();
}

DesktopPrintPort::~DesktopPrintPort() = default;

// Writes `w` and `h` in every case: A4 first, then the printer's own size if its "media" option is
// understood. A name that is not in the list falls back to the PDF file.
DesktopPrintJob::Destination DesktopPrintPort::destinationFor(const std::vector<Printer>& list,
                                                              const std::string& name, double& w,
                                                              double& h) const {
    DesktopPrintJob::Destination dest;
    dest.folder = options_.pdfFolder;
    if (pdfSaver_)
        dest.savePdf = [saver = pdfSaver_](std::vector<std::uint8_t> pdf, const std::string& n) {
            // The lambda holds a copy of the saver pointer, not the port; the saver must live
            // until the job is sent.
            saver->save(std::move(pdf), n, [](const std::string&) {});
        };
    w = kA4Width, h = kA4Height;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Printer& p) { return p.name == name; });
    if (name.empty() || name == kPdfChoice || it == list.end()) return dest;
    dest.printer = it->name;
    dest.options = it->options;
    for (auto& [k, v] : it->options)
        if (k == "media")
            if (auto size = pageSizeOf(v)) std::tie(w, h) = *size;
    return dest;
}

std::unique_ptr<PrintJob> DesktopPrintPort::start() {
    if (!libs_->hasCairo()) return nullptr;  // nothing to make pages with
    double w = kA4Width, h = kA4Height;
    if (options_.useDialog) {
        // The desktop's print dialog chooses printer and paper; the portal prints the PDF.
        auto setup = DesktopPortal::preparePrint("Print the picture");
        // An outcome other than Cancelled or Answered means the portal could not ask, and the next
        // kind of dialog is tried.
        if (setup.outcome == DesktopPortal::Outcome::Cancelled) return nullptr;
        if (setup.outcome == DesktopPortal::Outcome::Answered) {
            if (setup.pageWidth > 0 && setup.pageHeight > 0)
                w = setup.pageWidth, h = setup.pageHeight;
            DesktopPrintJob::Destination viaPortal;
            // The token links the finished PDF to the printer and settings chosen in the portal's
            // dialog, so it has to travel with the job until sending.
            viaPortal.askOnSend = [token = setup.token](std::vector<std::uint8_t> pdf) {
                DesktopPortal::print("Pet Care Trio", token, pdf);
            };
            return std::make_unique<DesktopPrintJob>(*libs_, atlases_, w, h, std::move(viaPortal));
        }
    }
    auto list = options_.usePrinters ? printers() : std::vector<Printer>{};
    if (options_.useDialog && ChooserProgram::canShow() &&
        (!ChooserProgram::find("zenity").empty() || !ChooserProgram::find("kdialog").empty())) {
        std::optional<std::string> choice = ask(list);
        if (!choice) return nullptr;
        // A name the list does not hold prints nothing; without this check destinationFor() would
        // turn it into a PDF file.
        if (!choice->empty() &&
            std::none_of(list.begin(), list.end(), [&](auto& p) { return p.name == *choice; }))
            return nullptr;
        auto dest = destinationFor(list, *choice, w, h);
        return std::make_unique<DesktopPrintJob>(*libs_, atlases_, w, h, std::move(dest));
    }
    if (!appDialog_) return nullptr;  // nobody to ask: nothing prints

    // The app's own dialog asks when the pages are made, on the default printer's page.
    std::vector<std::string> names{kPdfChoice};
    std::string preferred = kPdfChoice;
    for (auto& p : list) {
        names.push_back(p.name);
        if (p.isDefault) preferred = p.name;
    }
    auto pick = std::find(names.begin(), names.end(), preferred) - names.begin();
    // Moves the preferred name to the front and keeps the others in order: {PDF file, A, B} with B
    // as default has pick 2 and becomes {B, PDF file, A}. With pick 0 nothing moves.
    std::rotate(names.begin(), names.begin() + pick, names.begin() + pick + 1);  // first
    DesktopPrintJob::Destination pending;
    destinationFor(list, preferred, w, h);  // for its page size
    // `list` and `names` are copied because the answer comes after start() has returned, and the
    // index counts in this very order. `this` is held too, so the port must outlive the question
    // and appDialog_ must still be set on sending.
    pending.askOnSend = [this, list, names](std::vector<std::uint8_t> pdf) {
        appDialog_->askChoice(
            "Print the picture on", names,
            [this, list, names, pdf = std::move(pdf)](std::optional<std::size_t> index) mutable {
                if (!index || *index >= names.size()) return;  // cancelled: nothing is sent
                // The pages are already drawn at the size fixed in start(), so the size found here
                // is dropped.
                double pw = 0, ph = 0;
                auto d = DesktopPrintJob::deliver(*libs_, std::move(pdf),
                                                  destinationFor(list, names[*index], pw, ph));
                if (!d.delivered) DesktopPrintJob::reportFailure(d.failure);
            });
    };
    return std::make_unique<DesktopPrintJob>(*libs_, atlases_, w, h, std::move(pending));
}

// Copies names and options into strings, because freeDests() releases what CUPS allocated. Without
// CUPS the list is empty, which leaves just the PDF file to choose.
std::vector<DesktopPrintPort::Printer> DesktopPrintPort::printers() const {
    std::vector<Printer> out;
    if (!libs_->hasCups()) return out;
    cups_dest_t* dests = nullptr;
    int n = libs_->getDests(&dests);
    for (int i = 0; i < n; ++i) {
        if (dests[i].instance) continue;  // the plain destinations; instances only vary options
        Printer p{dests[i].name, {}, dests[i].is_default != 0};
        for (int k = 0; k < dests[i].num_options; ++k)
            p.options.emplace_back(dests[i].options[k].name, dests[i].options[k].value);
        out.push_back(std::move(p));
    }
    if (dests) libs_->freeDests(n, dests);
    return out;
}

// A program that did not start, failed or gave no answer counts as a cancel (nullopt). The PDF
// choice comes back as "", which destinationFor() reads as the file.
std::optional<std::string> DesktopPrintPort::ask(const std::vector<Printer>& printers) const {
    std::vector<std::string> args;
    if (!ChooserProgram::find("zenity").empty()) {
        args = {"zenity",        "--list",
                "--title=Print", "--text=Print the picture on",
                "--hide-header", "--column=Destination",
                kPdfChoice};
        for (auto& p : printers) args.push_back(p.name);
    } else {
        // kdialog's menu answers with the tag of the item picked: the name itself.
        args = {"kdialog",  "--title", "Print", "--menu", "Print the picture on",
                kPdfChoice, kPdfChoice};
        for (auto& p : printers) args.insert(args.end(), {p.name, p.name});
    }
    ChooserProgram::Run picked = ChooserProgram::run(args);
    if (!picked.started || !picked.succeeded || picked.answer.empty()) return std::nullopt;
    if (picked.answer == kPdfChoice) return std::string();
    return picked.answer;
}

// Tries the self-describing form first, whose name ends in its dimensions, then a few short names
// in any letter case.
std::optional<std::pair<double, double>> DesktopPrintPort::pageSizeOf(const std::string& media) {
    static const std::regex pwg(
        R"(^[a-z0-9]+_[A-Za-z0-9.\-]+_([0-9]+(?:\.[0-9]+)?)x([0-9]+(?:\.[0-9]+)?)(mm|in)$)");
    std::smatch m;
    if (std::regex_match(media, m, pwg)) {
        // A point is 1/72 inch, so 210x297mm gives 595.28 x 841.89, rounded to 595 x 842 and equal
        // to the A4 constants; 8.5x11in gives 612 x 792.
        const double unit = m[3] == "mm" ? 72 / 25.4 : 72;
        double w = std::stod(m[1]) * unit, h = std::stod(m[2]) * unit;
        if (w > 0 && h > 0) return std::pair{std::round(w), std::round(h)};
        return std::nullopt;
    }
    std::string name;
    // tolower() is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char c : media) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "a4") return std::pair{kA4Width, kA4Height};
    if (name == "a3") return std::pair{842.0, 1191.0};
    if (name == "a5") return std::pair{420.0, 595.0};
    if (name == "letter") return std::pair{612.0, 792.0};
    if (name == "legal") return std::pair{612.0, 1008.0};
    return std::nullopt;
}

}  // namespace pc
