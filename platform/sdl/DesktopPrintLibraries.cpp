#include "platform/sdl/DesktopPrintLibraries.h"

#include <SDL2/SDL_loadso.h>

namespace pc {

namespace {

template <class Fn>
bool bind(void* lib, const char* name, Fn& fn) {
    fn = lib ? reinterpret_cast<Fn>(SDL_LoadFunction(lib, name)) : nullptr;
    return fn != nullptr;
}

}  // namespace

DesktopPrintLibraries::DesktopPrintLibraries() {
    cairo_ = SDL_LoadObject("libcairo.so.2");
    cairoOk_ = bind(cairo_, "cairo_pdf_surface_create_for_stream", pdfSurfaceForStream) &
               bind(cairo_, "cairo_image_surface_create", imageSurfaceCreate) &
               bind(cairo_, "cairo_image_surface_get_data", imageSurfaceData) &
               bind(cairo_, "cairo_image_surface_get_stride", imageSurfaceStride) &
               bind(cairo_, "cairo_surface_flush", surfaceFlush) &
               bind(cairo_, "cairo_surface_mark_dirty", surfaceMarkDirty) &
               bind(cairo_, "cairo_surface_finish", surfaceFinish) &
               bind(cairo_, "cairo_surface_status", surfaceStatus) &
               bind(cairo_, "cairo_surface_destroy", surfaceDestroy) & bind(cairo_, "cairo_create", create) &
               bind(cairo_, "cairo_destroy", destroy) & bind(cairo_, "cairo_scale", scale) &
               bind(cairo_, "cairo_set_source_surface", setSourceSurface) & bind(cairo_, "cairo_paint", paint) &
               bind(cairo_, "cairo_show_page", showPage);
    cups_ = SDL_LoadObject("libcups.so.2");
    cupsOk_ = bind(cups_, "cupsGetDests", getDests) & bind(cups_, "cupsFreeDests", freeDests) &
              bind(cups_, "cupsGetOption", getOption) & bind(cups_, "cupsPrintFile", printFile);
}

DesktopPrintLibraries::~DesktopPrintLibraries() {
    if (cups_) SDL_UnloadObject(cups_);
    if (cairo_) SDL_UnloadObject(cairo_);
}

}  // namespace pc
