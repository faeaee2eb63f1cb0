/*
 * Draws display objects on the CPU, on the calling thread, for JPEG pictures and printed pages.
 * Both uses flatten the element into a draw list and pass it to renderOnMainThread(). A print job
 * takes a number from the page script when it is built, hands over one bitmap for each addPage(),
 * and ends once: sent if it has pages, dropped if not.
 */
#include "platform/web/WebPictures.h"

#include <emscripten.h>

#include <cmath>

#include "engine/display/DisplayObject.h"
#include "engine/render/DrawListBuilder.h"
#include "platform/common/JpegCodec.h"
#include "platform/common/SoftwareRenderer.h"

namespace pc {

namespace {

EM_JS(int, pc_print_begin, (), { return Module.petcareWeb.printBegin(); });
// The script gets a view into the module's memory, not a copy, and the bitmap behind it is freed
// when addPage() returns.
EM_JS(void, pc_print_page, (int job, const unsigned char* rgba, int w, int h),
      { Module.petcareWeb.printPage(job, HEAPU8.subarray(rgba, rgba + w * h * 4), w, h); });
EM_JS(void, pc_print_send, (int job), { Module.petcareWeb.printSend(job); });
EM_JS(void, pc_print_drop, (int job), { Module.petcareWeb.printDrop(job); });

class WebPrintJob : public PrintJob {
  public:
    explicit WebPrintJob(const AtlasRegistry& atlases)
        : atlases_(atlases), job_(pc_print_begin()) {}
    // A job let go without send() is dropped; after send() the flag keeps it from being ended
    // twice.
    ~WebPrintJob() override {
        if (!sent_) pc_print_drop(job_);
    }
    double pageWidth() const override { return WebPrintPort::kA4Width; }
    double pageHeight() const override { return WebPrintPort::kA4Height; }

    void addPage(const DisplayObject& element, const Rect& area) override {
        if (sent_) return;
        // 595 x 842 points at 2 pixels each give a 1190 x 1684 bitmap.
        const int pw = static_cast<int>(std::ceil(WebPrintPort::kA4Width * kBitmapScale));
        const int ph = static_cast<int>(std::ceil(WebPrintPort::kA4Height * kBitmapScale));
        // The print area, at the element's current scale, onto the page's bitmap.
        const double sx = std::fabs(element.scaleX()) * kBitmapScale,
                     sy = std::fabs(element.scaleY()) * kBitmapScale;
        DrawList list;
        // The area's corner lands on pixel (0, 0): with an element scale of 0.5, sx is 1, so for
        // area.x = 100 the point x = 100 maps to 0 and x = 695 to 595. The absolute scale means a
        // mirrored element prints unmirrored.
        buildDrawList(element, Affine{sx, 0, 0, sy, -area.x * sx, -area.y * sy}, list);
        Image bitmap(pw, ph, 0xffffffff);  // paper white
        renderOnMainThread(atlases_, list, bitmap);
        pc_print_page(job_, bitmap.rgba.data(), pw, ph);
        ++pages_;
    }
    void send() override {
        if (sent_) return;
        sent_ = true;
        if (pages_ > 0)
            pc_print_send(job_);
        else
            pc_print_drop(job_);
    }

  private:
    static constexpr double kBitmapScale = 2;  // bitmap pixels per point
    const AtlasRegistry& atlases_;
    int job_;
    int pages_ = 0;
    bool sent_ = false;
};

}  // namespace

void renderOnMainThread(const AtlasRegistry& atlases, const DrawList& list, Image& target) {
    struct Used {
        std::shared_ptr<const LoadedPackage> pkg;
        size_t scale, page;
    };
    // Holding the package pointer keeps each package alive until its pages are forgotten below.
    std::vector<Used> decodedHere;
    for (const DrawItem& item : list.items) {
        const Drawing* d = item.drawing;
        if (!d || d->hitOnly || d->bounds.empty() || item.alpha <= 0) continue;
        auto pkg = atlases.find(d->atlas);
        // The square root of the determinant is the mean scale: 2 across and 8 down give 4. The
        // negated test below also rejects NaN.
        double drawScale = std::sqrt(std::abs(item.transform.determinant()));
        if (!pkg || !(drawScale > 0) || !std::isfinite(drawScale)) continue;
        size_t s = SoftwareRenderer::chooseScale(pkg->scales(), drawScale);
        if (s >= d->regions.size() || d->regions[s].page < 0) continue;
        auto p = static_cast<size_t>(d->regions[s].page);
        // A page decoded earlier is not recorded, so it stays decoded for its other users.
        if (pkg->decoded(s, p)) continue;
        pkg->page(s, p);
        decodedHere.push_back({pkg, s, p});
    }
    SoftwareRenderer renderer(atlases);
    renderer.render(list, target);
    for (const Used& u : decodedHere) u.pkg->forget(u.scale, u.page);
}

std::vector<std::uint8_t> WebPicturePort::drawJpeg(const DisplayObject& element, int width,
                                                   int height, std::uint32_t rgb, int quality) {
    DrawList list;
    buildDrawList(element, Affine{}, list);  // the element's own transform is ignored
    // The colour moves up a byte to make room for full alpha: 0x336699 becomes 0x336699ff.
    Image img(width, height, ((rgb & 0xffffff) << 8) | 0xff);
    renderOnMainThread(atlases_, list, img);
    // Alpha is each pixel's fourth byte; it is set to opaque whatever the drawing left there.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    std::string jpeg = JpegCodec::encode(img, quality);
    return {jpeg.begin(), jpeg.end()};
}

std::unique_ptr<PrintJob> WebPrintPort::start() {
    return std::make_unique<WebPrintJob>(atlases_);
}

}  // namespace pc
