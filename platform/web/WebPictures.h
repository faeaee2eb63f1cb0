#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ports/PicturePort.h"
#include "engine/ports/PrintPort.h"
#include "engine/render/DrawList.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/common/Image.h"

namespace pc {

// Draws a list with the software renderer on the browser's single thread: the atlas pages
// it needs are decoded one after another first (the renderer would decode them on threads),
// and the ones decoded only for this picture are dropped again afterwards.
void renderOnMainThread(const AtlasRegistry& atlases, const DrawList& list, Image& target);

// The saved picture, drawn on the CPU as on the desktop and encoded by the browser.
class WebPicturePort : public PicturePort {
  public:
    explicit WebPicturePort(const AtlasRegistry& atlases) : atlases_(atlases) {}
    std::vector<std::uint8_t> drawJpeg(const DisplayObject& element, int width, int height,
                                       std::uint32_t backgroundRgb, int quality) override;

  private:
    const AtlasRegistry& atlases_;
};

// Printing through the browser's print dialog: the pages are drawn as bitmaps for A4 paper
// and shown one a sheet in a print-only frame; the dialog picks the printer (or cancels).
class WebPrintPort : public PrintPort {
  public:
    static constexpr double kA4Width = 595, kA4Height = 842;
    explicit WebPrintPort(const AtlasRegistry& atlases) : atlases_(atlases) {}
    std::unique_ptr<PrintJob> start() override;

  private:
    const AtlasRegistry& atlases_;
};

}  // namespace pc
