#include "platform/sdl/DesktopPrintPort.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <regex>

#include "platform/sdl/ChooserProgram.h"
#include "platform/sdl/DesktopPrintJob.h"
#include "platform/sdl/DesktopPrintLibraries.h"
#include "platform/sdl/DesktopSaveDialog.h"

namespace pc {

DesktopPrintPort::DesktopPrintPort(const AtlasRegistry& atlases)
    : DesktopPrintPort(atlases, Options{}) {}

DesktopPrintPort::DesktopPrintPort(const AtlasRegistry& atlases, Options options)
    : atlases_(atlases),
      options_(std::move(options)),
      libs_(std::make_unique<DesktopPrintLibraries>()) {
    if (std::getenv("PETCARE_NO_PRINT_DIALOG")) options_.useDialog = false;
    if (options_.pdfFolder.empty()) options_.pdfFolder = DesktopSaveDialog::defaultPicturesFolder();
}

DesktopPrintPort::~DesktopPrintPort() = default;

std::unique_ptr<PrintJob> DesktopPrintPort::start() {
    if (!libs_->hasCairo()) return nullptr;  // nothing to make pages with
    auto list = options_.usePrinters ? printers() : std::vector<Printer>{};
    std::optional<std::string> choice = std::string();
    if (options_.useDialog && !ChooserProgram::find("zenity").empty()) choice = ask(list);
    if (!choice) return nullptr;

    DesktopPrintJob::Destination dest;
    dest.folder = options_.pdfFolder;
    double w = kA4Width, h = kA4Height;
    if (!choice->empty()) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Printer& p) { return p.name == *choice; });
        if (it == list.end()) return nullptr;
        dest.printer = it->name;
        dest.options = it->options;
        for (auto& [k, v] : it->options)
            if (k == "media")
                if (auto size = pageSizeOf(v)) std::tie(w, h) = *size;
    }
    return std::make_unique<DesktopPrintJob>(*libs_, atlases_, w, h, std::move(dest));
}

std::vector<DesktopPrintPort::Printer> DesktopPrintPort::printers() const {
    std::vector<Printer> out;
    if (!libs_->hasCups()) return out;
    cups_dest_t* dests = nullptr;
    int n = libs_->getDests(&dests);
    for (int i = 0; i < n; ++i) {
        if (dests[i].instance) continue;  // the plain destinations; instances only vary options
        Printer p{dests[i].name, {}};
        for (int k = 0; k < dests[i].num_options; ++k)
            p.options.emplace_back(dests[i].options[k].name, dests[i].options[k].value);
        out.push_back(std::move(p));
    }
    if (dests) libs_->freeDests(n, dests);
    return out;
}

std::optional<std::string> DesktopPrintPort::ask(const std::vector<Printer>& printers) const {
    std::vector<std::string> args{"zenity",        "--list",
                                  "--title=Print", "--text=Print the picture on",
                                  "--hide-header", "--column=Destination",
                                  kPdfChoice};
    for (auto& p : printers) args.push_back(p.name);
    ChooserProgram::Run picked = ChooserProgram::run(args);
    if (!picked.started || !picked.succeeded || picked.answer.empty()) return std::nullopt;
    if (picked.answer == kPdfChoice) return std::string();
    return picked.answer;
}

std::optional<std::pair<double, double>> DesktopPrintPort::pageSizeOf(const std::string& media) {
    static const std::regex pwg(
        R"(^[a-z0-9]+_[A-Za-z0-9.\-]+_([0-9]+(?:\.[0-9]+)?)x([0-9]+(?:\.[0-9]+)?)(mm|in)$)");
    std::smatch m;
    if (std::regex_match(media, m, pwg)) {
        const double unit = m[3] == "mm" ? 72 / 25.4 : 72;
        double w = std::stod(m[1]) * unit, h = std::stod(m[2]) * unit;
        if (w > 0 && h > 0) return std::pair{std::round(w), std::round(h)};
        return std::nullopt;
    }
    std::string name;
    for (char c : media) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "a4") return std::pair{kA4Width, kA4Height};
    if (name == "a3") return std::pair{842.0, 1191.0};
    if (name == "a5") return std::pair{420.0, 595.0};
    if (name == "letter") return std::pair{612.0, 792.0};
    if (name == "legal") return std::pair{612.0, 1008.0};
    return std::nullopt;
}

}  // namespace pc
