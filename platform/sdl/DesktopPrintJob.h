#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ports/PrintPort.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace pc {

class AtlasRegistry;
class DesktopPrintLibraries;
class SoftwareRenderer;

// One desktop print job: every page is the element's print area drawn as a bitmap at twice
// the page's resolution into one page of a PDF. Sending hands the PDF to a CUPS printer, to
// the save dialog (the "PDF file" destination), or files it into a folder under a free name;
// a job whose destination is still to be asked asks on sending (the app's own dialog) and
// sends nothing when that is cancelled. A job that is never sent leaves nothing behind.
class DesktopPrintJob : public PrintJob {
  public:
    struct Destination {
        std::string printer;  // CUPS destination name; empty: a PDF file
        std::vector<std::pair<std::string, std::string>> options;  // the destination's CUPS options
        // The PDF file: handed to `savePdf` (the save dialog) when set, else into `folder`.
        std::function<void(std::vector<std::uint8_t> pdf, const std::string& name)> savePdf;
        std::string folder;
        std::string fileName = "Pet Care Trio.pdf";
        // Set: the destination is picked on sending; it is handed the finished PDF and
        // delivers it (or drops it on a cancel).
        std::function<void(std::vector<std::uint8_t> pdf)> askOnSend;
    };

    DesktopPrintJob(const DesktopPrintLibraries& libs, const AtlasRegistry& atlases,
                    double pageWidth, double pageHeight, Destination destination);
    ~DesktopPrintJob() override;

    double pageWidth() const override { return pageW_; }
    double pageHeight() const override { return pageH_; }
    void addPage(const DisplayObject& element, const Rect& area) override;
    void send() override;
    bool delivered() const override { return delivered_; }
    // Reported on standard error.
    void abandon(const std::string& reason) override;

    // Where the last send() put the PDF ("" for a printer, the save dialog or a failure).
    const std::string& savedPath() const { return savedPath_; }
    struct Delivery {
        bool delivered = false;
        std::string path;     // where a PDF file went into a folder
        std::string failure;  // why it was not delivered
    };
    // Hands a finished PDF to `destination` (its askOnSend aside).
    static Delivery deliver(const DesktopPrintLibraries& libs, std::vector<std::uint8_t> pdf,
                            const Destination& destination);
    // One line on standard error.
    static void reportFailure(const std::string& reason);
    int pages() const { return pages_; }

    // Pixels of a page bitmap per point of the page.
    static constexpr double kBitmapScale = 2;

  private:
    void closeSurface();

    const DesktopPrintLibraries& libs_;
    std::unique_ptr<SoftwareRenderer> renderer_;
    double pageW_, pageH_;
    Destination destination_;
    std::vector<std::uint8_t> pdf_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int pages_ = 0;
    bool sent_ = false;
    bool delivered_ = false;
    std::string savedPath_;
};

}  // namespace pc
