#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ports/PrintPort.h"

namespace pc {

class AtlasRegistry;
class DesktopPrintLibraries;

// The desktop's print dialog: the system's printers (CUPS) and a "PDF file" destination,
// offered in a zenity list where zenity is present; without it the picture goes to a PDF
// file in the Pictures folder. The page size is the printer's default media (else A4 at 72
// dpi); the PDF file is A4. Cancelling the dialog starts no job.
class DesktopPrintPort : public PrintPort {
  public:
    struct Options {
        bool useDialog = true;    // false, or PETCARE_NO_PRINT_DIALOG set: no list, straight to PDF
        bool usePrinters = true;  // false: CUPS is not asked for printers
        std::string pdfFolder;    // empty: the user's Pictures folder
    };
    static constexpr const char* kPdfChoice = "PDF file";
    static constexpr double kA4Width = 595, kA4Height = 842;

    explicit DesktopPrintPort(const AtlasRegistry& atlases);
    DesktopPrintPort(const AtlasRegistry& atlases, Options options);
    ~DesktopPrintPort() override;

    std::unique_ptr<PrintJob> start() override;

    // Page size in points of a CUPS media name ("iso_a4_210x297mm", "na_letter_8.5x11in",
    // "A4", "Letter", ...); nullopt when it is not understood.
    static std::optional<std::pair<double, double>> pageSizeOf(const std::string& media);

  private:
    struct Printer {
        std::string name;
        std::vector<std::pair<std::string, std::string>> options;
    };
    std::vector<Printer> printers() const;
    // The destination picked in the list: "" for the PDF file, a printer name, or nullopt.
    std::optional<std::string> ask(const std::vector<Printer>& printers) const;

    const AtlasRegistry& atlases_;
    Options options_;
    std::unique_ptr<DesktopPrintLibraries> libs_;
};

}  // namespace pc
