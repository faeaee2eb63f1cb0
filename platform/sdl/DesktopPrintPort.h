#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ports/AppDialogPort.h"
#include "engine/ports/PrintPort.h"
#include "engine/ports/SaveDialogPort.h"
#include "platform/sdl/DesktopPrintJob.h"

namespace pc {

class AtlasRegistry;
class DesktopPrintLibraries;

// The desktop's print dialog: the system's printers (CUPS) and a "PDF file" destination
// (which goes through the save dialog), offered in the desktop portal's print dialog when the
// session bus has one, else in a zenity list (or kdialog menu) where they can show, else
// in the app's own dialog when the job is sent. The page size is the printer's default media
// (else A4 at 72 dpi); the PDF file is A4; for the app's own dialog it is the default
// printer's. Cancelling the dialog sends nothing; with no dialog at all nothing prints.
class DesktopPrintPort : public PrintPort {
  public:
    struct Options {
        bool useDialog = true;    // false, or PETCARE_NO_PRINT_DIALOG set: no zenity list
        bool usePrinters = true;  // false: CUPS is not asked for printers
        std::string pdfFolder;  // with no save dialog set, where a PDF file goes (empty: Pictures)
    };
    static constexpr const char* kPdfChoice = "PDF file";
    static constexpr double kA4Width = 595, kA4Height = 842;

    explicit DesktopPrintPort(const AtlasRegistry& atlases);
    DesktopPrintPort(const AtlasRegistry& atlases, Options options);
    ~DesktopPrintPort() override;

    std::unique_ptr<PrintJob> start() override;

    // The app's own dialog, for a desktop where zenity cannot show (null: none).
    void setAppDialog(AppDialogPort* dialog) { appDialog_ = dialog; }
    // Where the "PDF file" destination goes: the save dialog, which asks for the place.
    void setPdfSaver(SaveDialogPort* saver) { pdfSaver_ = saver; }

    // Page size in points of a CUPS media name ("iso_a4_210x297mm", "na_letter_8.5x11in",
    // "A4", "Letter", ...); nullopt when it is not understood.
    static std::optional<std::pair<double, double>> pageSizeOf(const std::string& media);

  private:
    struct Printer {
        std::string name;
        std::vector<std::pair<std::string, std::string>> options;
        bool isDefault = false;
    };
    // The destination of a printer picked by name ("" or kPdfChoice: the PDF file), with the
    // page size it prints on.
    DesktopPrintJob::Destination destinationFor(const std::vector<Printer>& printers,
                                                const std::string& name, double& w,
                                                double& h) const;
    std::vector<Printer> printers() const;
    // The destination picked in the list: "" for the PDF file, a printer name, or nullopt.
    std::optional<std::string> ask(const std::vector<Printer>& printers) const;

    const AtlasRegistry& atlases_;
    Options options_;
    AppDialogPort* appDialog_ = nullptr;
    SaveDialogPort* pdfSaver_ = nullptr;
    std::unique_ptr<DesktopPrintLibraries> libs_;
};

}  // namespace pc
