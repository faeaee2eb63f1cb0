// petcare-preview: renders one symbol of a compiled package at a frame to a PNG, so art can
// be looked at before any game code uses it.
//   petcare-preview PACKAGE.pkg SYMBOL [FRAME|LABEL] OUT.png [--size WxH] [--scale S] [--at X,Y]
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/display/Clip.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/timeline/ClipFactory.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/common/PackageLoader.h"
#include "platform/common/PngCodec.h"
#include "platform/common/SoftwareRenderer.h"

using namespace pc;

// Loads the package, makes the symbol's clip, moves it to the frame, then draws it through a draw
// list into an image saved as PNG. Returns 2 for too few arguments and 1 for an unknown symbol or
// an exception.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(
            stderr,
            "usage: petcare-preview PACKAGE.pkg SYMBOL [FRAME|LABEL] OUT.png [--size WxH] [--scale "
            "S] [--at X,Y]\n"
            "  Draws the symbol at the frame (default 1) with its origin at X,Y (default: centre\n"
            "  for symbols smaller than the picture, else 0,0) on a W x H picture (default "
            "800x480).\n");
        return 2;
    }
    std::string pkgPath = argv[1], symbol = argv[2], frame = "1", out;
    int i = 3;
    // The frame is optional: when the fourth argument is missing or starts with two dashes, the
    // third is already the output path.
    if (argc >= 5 && std::string(argv[4]).rfind("--", 0) != 0) frame = argv[i++];
    out = argv[i++];
    int w = 800, h = 480;
    double scale = 1, ax = -1, ay = -1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &w, &h);
        else if (a == "--scale" && i + 1 < argc)
            scale = std::atof(argv[++i]);
        else if (a == "--at" && i + 1 < argc)
            std::sscanf(argv[++i], "%lf,%lf", &ax, &ay);
    }
    try {
        // The loader and the renderer must share this registry, so it is declared first and
        // outlives both.
        AtlasRegistry registry;
        auto pkg = PackageLoader::loadPath(pkgPath, &registry);
        ClipFactory factory(LoadedPackage::libraryOf(pkg));
        auto clip = factory.make(symbol);
        if (!clip) {
            std::fprintf(stderr, "petcare-preview: no symbol '%s' in %s\n", symbol.c_str(),
                         pkgPath.c_str());
            return 1;
        }
        int f = 0;
        // Only text that is a number to its last character counts as a frame number; "12a" or a
        // number too big for int is looked up as a label.
        auto [p, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), f);
        if (ec == std::errc() && p == frame.data() + frame.size())
            clip->gotoAndStop(f);
        else
            clip->gotoAndStop(frame);
        // Read after the move, so that the bounds belong to the chosen frame.
        Rect b = clip->localBounds();
        if (ax < 0) {
            // Both sides must fit. With bounds 0,0 200x100, scale 2 and an 800x480 picture, ax is
            // 400 - 100 * 2 = 200 and ay is 240 - 50 * 2 = 140.
            bool small = b.w * scale < w && b.h * scale < h;
            ax = small ? w / 2.0 - (b.x + b.w / 2) * scale : 0;
            ay = small ? h / 2.0 - (b.y + b.h / 2) * scale : 0;
        }
        DrawList list;
        buildDrawList(*clip, Affine{scale, 0, 0, scale, ax, ay}, list);
        Image image(w, h, 0xe8e8e8ff);
        SoftwareRenderer(registry).render(list, image);
        std::string png = PngCodec::encode(image);
        // Binary mode keeps newline translation from altering the PNG bytes.
        std::ofstream(out, std::ios::binary)
            .write(png.data(), static_cast<std::streamsize>(png.size()));
        std::printf("%s: %s frame %d of %d, bounds %.1f %.1f %.1f %.1f\n", out.c_str(),
                    symbol.c_str(), clip->currentFrame(), clip->totalFrames(), b.x, b.y, b.w, b.h);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "petcare-preview: %s\n", e.what());
        return 1;
    }
    return 0;
}
