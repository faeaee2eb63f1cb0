#pragma once
#include <cairo/cairo-pdf.h>
#include <cups/cups.h>

namespace pc {

// The printing libraries, loaded when the print port is made: cairo for the PDF pages and
// CUPS for the printers. A library that is missing leaves its functions null: without
// cairo nothing prints; without CUPS only the PDF file destination is offered.
class DesktopPrintLibraries {
  public:
    DesktopPrintLibraries();
    // The libraries stay loaded for the process's life: CUPS keeps per-thread state (its
    // server connection) that only the process's end releases; unloading would leak it.
    ~DesktopPrintLibraries() = default;
    DesktopPrintLibraries(const DesktopPrintLibraries&) = delete;
    DesktopPrintLibraries& operator=(const DesktopPrintLibraries&) = delete;

    bool hasCairo() const { return cairoOk_; }
    bool hasCups() const { return cupsOk_; }

    decltype(&cairo_pdf_surface_create_for_stream) pdfSurfaceForStream = nullptr;
    decltype(&cairo_image_surface_create) imageSurfaceCreate = nullptr;
    decltype(&cairo_image_surface_get_data) imageSurfaceData = nullptr;
    decltype(&cairo_image_surface_get_stride) imageSurfaceStride = nullptr;
    decltype(&cairo_surface_flush) surfaceFlush = nullptr;
    decltype(&cairo_surface_mark_dirty) surfaceMarkDirty = nullptr;
    decltype(&cairo_surface_finish) surfaceFinish = nullptr;
    decltype(&cairo_surface_status) surfaceStatus = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    decltype(&cairo_scale) scale = nullptr;
    decltype(&cairo_set_source_surface) setSourceSurface = nullptr;
    decltype(&cairo_paint) paint = nullptr;
    decltype(&cairo_show_page) showPage = nullptr;

    decltype(&cupsGetDests) getDests = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsPrintFile) printFile = nullptr;

  private:
    void* cairo_ = nullptr;
    void* cups_ = nullptr;
    bool cairoOk_ = false;
    bool cupsOk_ = false;
};

}  // namespace pc
