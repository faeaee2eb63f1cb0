/*
 * Draws print pages as bitmaps, collects them in an in-memory PDF through cairo and passes the
 * finished bytes to a destination. The constructor opens a PDF surface that streams into pdf_,
 * addPage() appends a page to it, and send() finishes the surface before handing pdf_ on. Pages
 * must be added before send(), which works once; after it both calls return at once. When cairo or
 * the surface cannot be had, cr_ and surface_ are null and the same calls do nothing.
 */
#include "platform/sdl/DesktopPrintJob.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/display/DisplayObject.h"
#include "engine/render/DrawListBuilder.h"
#include "platform/common/SoftwareRenderer.h"
#include "platform/common/WholeFile.h"
#include "platform/sdl/DesktopPrintLibraries.h"
#include "platform/sdl/DesktopSaveDialog.h"

namespace pc {

namespace {

// Cairo calls this with successive chunks, the last ones during surfaceFinish(), so the vector
// behind `closure` must outlive the surface and is a complete PDF only after the finish.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A print draws its pages once: what it had to decode is dropped again afterwards.
std::unique_ptr<SoftwareRenderer> makeRenderer(const AtlasRegistry& atlases) {
    auto r = std::make_unique<SoftwareRenderer>(atlases);
    r->releasePagesAfterUse();
    return r;
}

}  // namespace

DesktopPrintJob::DesktopPrintJob(const DesktopPrintLibraries& libs, const AtlasRegistry& atlases,
                                 double pageWidth, double pageHeight, Destination destination)
    : libs_(libs),
      renderer_(makeRenderer(atlases)),
      pageW_(pageWidth),
      pageH_(pageHeight),
      destination_(std::move(destination)) {
    if (!libs_.hasCairo()) return;
    surface_ = libs_.pdfSurfaceForStream(appendTo, &pdf_, pageW_, pageH_);
    // Cairo signals a failed creation with an error surface rather than a null pointer, so the
    // status has to be asked.
    if (libs_.surfaceStatus(surface_) != CAIRO_STATUS_SUCCESS) {
        closeSurface();
        return;
    }
    cr_ = libs_.create(surface_);
}

// For a job never sent, destroying the surface finishes it and may still write through appendTo();
// pdf_ is alive then, since members are destroyed after this body.
DesktopPrintJob::~DesktopPrintJob() {
    closeSurface();
}

// Nulling both pointers lets send() and the destructor each call this, and without cairo it keeps
// the unbound functions from being called.
void DesktopPrintJob::closeSurface() {
    if (cr_) libs_.destroy(cr_);
    cr_ = nullptr;
    if (surface_) libs_.surfaceDestroy(surface_);
    surface_ = nullptr;
}

void DesktopPrintJob::addPage(const DisplayObject& element, const Rect& area) {
    if (!cr_ || sent_) return;
    // A4 at 595 x 842 points gives 1190 x 1684 pixels. A page without a size, or above 20000
    // pixels on a side, is skipped and not counted in pages_.
    const int pw = static_cast<int>(std::ceil(pageW_ * kBitmapScale));
    const int ph = static_cast<int>(std::ceil(pageH_ * kBitmapScale));
    if (pw <= 0 || ph <= 0 || pw > 20000 || ph > 20000) return;

    // The print area, at the element's current scale, onto the page's bitmap.
    const double sx = std::fabs(element.scaleX()) * kBitmapScale,
                 sy = std::fabs(element.scaleY()) * kBitmapScale;
    DrawList list;
    // The offset brings the area's corner to pixel 0,0: at element scale 1 and area.x 10, sx is 2,
    // so x = 10 lands at 20 - 20 = 0 and x = 110 at 200.
    buildDrawList(element, Affine{sx, 0, 0, sy, -area.x * sx, -area.y * sy}, list);
    Image bitmap(pw, ph, 0xffffffff);  // paper white
    renderer_->render(list, bitmap);

    cairo_surface_t* image = libs_.imageSurfaceCreate(CAIRO_FORMAT_RGB24, pw, ph);
    if (libs_.surfaceStatus(image) != CAIRO_STATUS_SUCCESS) {
        libs_.surfaceDestroy(image);
        return;
    }
    // Cairo requires a flush before its pixels are written directly and surfaceMarkDirty() after.
    libs_.surfaceFlush(image);
    unsigned char* data = libs_.imageSurfaceData(image);
    const int stride = libs_.imageSurfaceStride(image);
    for (int y = 0; y < ph; ++y) {
        // Rows are located by cairo's stride, which may be wider than pw * 4. An RGB24 pixel is a
        // native 32-bit word with red in bits 16 to 23: bytes 0x12, 0x34, 0x56 become 0x00123456.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < pw; ++x) {
            const std::uint8_t* p = bitmap.pixel(x, y);
            row[x] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) |
                     p[2];  // opaque over white
        }
    }
    libs_.surfaceMarkDirty(image);

    // Halving the scale fits 1190 pixels onto 595 points. The context keeps its scale from page to
    // page, so it is doubled back below; otherwise the next page would come out at half size.
    libs_.scale(cr_, 1 / kBitmapScale, 1 / kBitmapScale);
    libs_.setSourceSurface(cr_, image, 0, 0);
    libs_.paint(cr_);
    libs_.scale(cr_, kBitmapScale, kBitmapScale);
    libs_.showPage(cr_);
    libs_.surfaceDestroy(image);  // the PDF surface keeps its own reference until it is finished
    ++pages_;
}

void DesktopPrintJob::abandon(const std::string& reason) {
    reportFailure(reason);
}

void DesktopPrintJob::send() {
    if (!surface_ || sent_) return;
    sent_ = true;
    // Finishing writes the rest of the PDF into pdf_. The status must be read before
    // closeSurface() lets go of the surface.
    libs_.surfaceFinish(surface_);
    const bool ok = libs_.surfaceStatus(surface_) == CAIRO_STATUS_SUCCESS;
    closeSurface();
    if (!ok || pages_ == 0) return abandon("the pages could not be drawn");

    if (destination_.askOnSend) {
        // Handed on: the one who asks delivers it, or drops it on a cancel.
        destination_.askOnSend(std::move(pdf_));
        // Means handed on, not printed: a later cancel or failure does not change it.
        delivered_ = true;
        return;
    }
    Delivery d = deliver(libs_, std::move(pdf_), destination_);
    savedPath_ = d.path;
    delivered_ = d.delivered;
    if (!delivered_) abandon(d.failure);
}

void DesktopPrintJob::reportFailure(const std::string& reason) {
    std::fprintf(stderr, "petcare: the picture was not printed: %s\n", reason.c_str());
}

// Static, so that a PDF can still be delivered after its job is gone, as the port does from its
// dialog callback. An empty printer name selects the file branch.
DesktopPrintJob::Delivery DesktopPrintJob::deliver(const DesktopPrintLibraries& libs,
                                                   std::vector<std::uint8_t> pdf,
                                                   const Destination& destination) {
    Delivery d;
    if (destination.printer.empty()) {
        if (destination.savePdf) {
            // The save dialog reports its own failures.
            destination.savePdf(std::move(pdf), destination.fileName);
            d.delivered = true;
            return d;
        }
        d.path = DesktopSaveDialog::writeUnique(destination.folder, destination.fileName, pdf);
        d.delivered = !d.path.empty();
        if (!d.delivered)
            d.failure = "the PDF file could not be written in " +
                        (destination.folder.empty() ? std::string("any folder (no home folder)")
                                                    : destination.folder);
        return d;
    }
    if (!libs.hasCups()) {
        d.failure = "no printing system";
        return d;
    }
    // CUPS prints from a file: a private temporary one, removed once the job is queued.
    char tmpl[] = "/tmp/petcare-print-XXXXXX";
    // mkstemp() fills in the X's in place, so tmpl must be a writable array; it then holds the
    // name for printing and unlinking.
    int fd = ::mkstemp(tmpl);
    if (fd < 0) {
        d.failure = "no temporary file for the printer";
        return d;
    }
    const bool written = writeAll(fd, pdf.data(), pdf.size());
    ::close(fd);
    if (written) {
        std::vector<cups_option_t> options;
        // The options only point into the strings of `destination`, which outlives the call.
        for (auto& [name, value] : destination.options)
            options.push_back({const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str())});
        // cupsPrintFile() returns the job's id, or 0 when it failed.
        d.delivered = libs.printFile(destination.printer.c_str(), tmpl, "Pet Care Trio",
                                     static_cast<int>(options.size()),
                                     options.empty() ? nullptr : options.data()) != 0;
    }
    ::unlink(tmpl);
    if (!d.delivered) d.failure = "the printer " + destination.printer + " did not take the job";
    return d;
}

}  // namespace pc
