// Measures the app against its performance budget and prints a table. Never fails a build:
// rows that miss their budget say so.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/HeadlessApp.h"
#include "bench/BenchTable.h"
#include "engine/render/DrawListBuilder.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/common/PackageLoader.h"
#include "platform/common/SoftwareRenderer.h"
#include "platform/headless/runner/Runner.h"
#include "platform/sdl/SdlRenderer.h"

using namespace pc;
using namespace pc::bench;

namespace {

std::string largestPackage(const std::string& dir) {
    std::string best;
    std::uintmax_t size = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".pkg" && e.file_size() > size) size = e.file_size(), best = e.path().string();
    return best;
}

// A headless app at 1920 x 1080 showing the launcher with its pictures arrived.
std::unique_ptr<HeadlessApp> busyApp(const std::string& packages) {
    AppOptions o;
    o.headless = true;
    o.width = 1920;
    o.height = 1080;
    o.packageDir = packages;
    auto app = std::make_unique<HeadlessApp>(o);
    app->engine().advance(100);
    return app;
}

}  // namespace

int main(int argc, char** argv) {
    std::string packages = AppRuntime::findPackageDir(argc > 1 ? argv[1] : "");
    std::vector<Row> rows;

    // Loading the largest package (container check, manifests, masks; pages decode lazily).
    std::string largest = largestPackage(packages);
    if (!largest.empty()) {
        double us = medianMicros(5, [&] {
            AtlasRegistry reg;
            auto pkg = PackageLoader::loadPath(largest, &reg);
        });
        double ms = us / 1000;
        rows.push_back({"load largest package (" + std::filesystem::path(largest).filename().string() + ", " +
                            fmt("%.1f MB", std::filesystem::file_size(largest) / 1e6) + ")",
                        "<= 100 ms", fmt("%.2f ms", ms), ms <= 100 ? "met" : "MISSED"});
    }

    auto app = busyApp(packages);
    // One frame tick of the launcher screen, logic only.
    {
        double us = medianMicros(200, [&] { app->engine().scheduler().advanceFrames(1); });
        rows.push_back({"frame tick, launcher, logic only", "<= 50 us", fmt("%.2f us", us), us <= 50 ? "met" : "MISSED"});
    }
    // The launcher at 1920 x 1080 through the software renderer (screenshots, saved pictures).
    {
        DrawList list;
        buildDrawList(app->engine().stage(), Affine{}, list);
        SoftwareRenderer sw(app->atlases());
        Image target(1920, 1080, 0xfff4e0ff);
        double us = medianMicros(5, [&] { sw.render(list, target); });
        rows.push_back({"render 1920x1080, software renderer (" + std::to_string(list.items.size()) + " quads)",
                        "(no budget; GPU row below)", fmt("%.2f ms", us / 1000), "info"});
    }
    // The same frame through SDL's renderer into an off-screen target.
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* win = SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN);
        SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        bool accelerated = r != nullptr;
        if (!r && win) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
        if (r) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(r, &info);
            auto& atl = app->atlases();
            SdlRenderer gpu(r, [&atl](int atlas, int scale, int page) -> PagePixels {
                auto pkg = atl.find(atlas);
                const Image* img = pkg ? pkg->page(static_cast<size_t>(scale), static_cast<size_t>(page)) : nullptr;
                return img ? PagePixels{img->rgba.data(), img->width, img->height, nullptr} : PagePixels{};
            }, "");
            SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 1920, 1080);
            if (target) SDL_SetRenderTarget(r, target);
            DrawList list;
            buildDrawList(app->engine().stage(), Affine{}, list);
            double us = medianMicros(20, [&] {
                gpu.render(list, 0xfff4e0);
                SDL_RenderFlush(r);
                Uint32 px;
                SDL_Rect one{0, 0, 1, 1};
                SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);  // waits for the frame
            });
            std::string label = std::string("render 1920x1080, SDL ") + info.name + (accelerated ? "" : " (no GPU here)");
            rows.push_back({label, "<= 4 ms on the GPU path", fmt("%.2f ms", us / 1000),
                            !accelerated ? "not a GPU: see note" : (us <= 4000 ? "met" : "MISSED")});
            if (target) SDL_DestroyTexture(target);
            SDL_DestroyRenderer(r);
        }
        if (win) SDL_DestroyWindow(win);
        SDL_Quit();
    } else {
        rows.push_back({"render 1920x1080, SDL", "<= 4 ms on the GPU path", "no display", "not measured"});
    }
    print(rows);
    std::printf("\nNotes: times are medians of repeated runs on this machine. Without a GPU (CI, Xvfb) SDL\n"
                "draws with its software renderer, so the GPU row is measured only where a GPU exists.\n");
    return 0;
}
