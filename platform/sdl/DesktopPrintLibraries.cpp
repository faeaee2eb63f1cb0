/*
 * Loads cairo and CUPS at run time and fills a table of function pointers, so the program starts
 * on a desktop that has neither. The constructor does all the work, and each library gets one flag
 * that is true only if all of its functions were found. Callers should test hasCairo() or
 * hasCups() rather than single pointers, since a partly bound library can leave some of them set.
 */
#include "platform/sdl/DesktopPrintLibraries.h"

#include <SDL2/SDL_loadso.h>

namespace pc {

namespace {

// A null `lib` gives a null `fn` without a lookup. The cast takes the member's own type, so the
// compiler cannot notice a name paired with the wrong member.
template <class Fn>
bool bind(void* lib, const char* name, Fn& fn) {
    fn = lib ? reinterpret_cast<Fn>(SDL_LoadFunction(lib, name)) : nullptr;
    return fn != nullptr;
}

}  // namespace

DesktopPrintLibraries::DesktopPrintLibraries() {
    // Every function is looked up, even after one is missing, so none is left half-bound.
    cairo_ = SDL_LoadObject("libcairo.so.2");
    bool ok = true;
    auto need = [&ok](bool bound) { ok = bound && ok; };
    need(bind(cairo_, "cairo_pdf_surface_create_for_stream", pdfSurfaceForStream));
    need(bind(cairo_, "cairo_image_surface_create", imageSurfaceCreate));
    need(bind(cairo_, "cairo_image_surface_get_data", imageSurfaceData));
    need(bind(cairo_, "cairo_image_surface_get_stride", imageSurfaceStride));
    need(bind(cairo_, "cairo_surface_flush", surfaceFlush));
    need(bind(cairo_, "cairo_surface_mark_dirty", surfaceMarkDirty));
    need(bind(cairo_, "cairo_surface_finish", surfaceFinish));
    need(bind(cairo_, "cairo_surface_status", surfaceStatus));
    need(bind(cairo_, "cairo_surface_destroy", surfaceDestroy));
    need(bind(cairo_, "cairo_create", create));
    need(bind(cairo_, "cairo_destroy", destroy));
    need(bind(cairo_, "cairo_scale", scale));
    need(bind(cairo_, "cairo_set_source_surface", setSourceSurface));
    need(bind(cairo_, "cairo_paint", paint));
    need(bind(cairo_, "cairo_show_page", showPage));
    cairoOk_ = ok;
    cups_ = SDL_LoadObject("libcups.so.2");
    // `need` holds `ok` by reference, so resetting it starts a separate count for CUPS.
    ok = true;
    need(bind(cups_, "cupsGetDests", getDests));
    need(bind(cups_, "cupsFreeDests", freeDests));
    need(bind(cups_, "cupsGetOption", getOption));
    need(bind(cups_, "cupsPrintFile", printFile));
    cupsOk_ = ok;
}

}  // namespace pc
