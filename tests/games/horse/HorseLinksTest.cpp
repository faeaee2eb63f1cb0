/*
 * Starts a horse game on headless ports and checks the link it builds from the address its module
 * was loaded from. The harness puts that address into the LoadedModule, start() runs the game on a
 * bare library, and the test then reads gameName and builtLink().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/library/LibraryParser.h"
#include "engine/ports/Ports.h"
#include "games/horse/HorseGame.h"
#include "platform/ads/AdServices.h"
#include "platform/headless/HeadlessPorts.h"
#include "platform/headless/HeadlessSoundPort.h"
#include "shell/links/LinkSettings.h"

using namespace pc;

namespace {

// The horse's root with its screen labels and nothing on them: enough for the preloader.
constexpr const char* kLibrary = R"(
drawing bg box 0 0 800 480
symbol HorseGame frames=7
  label preloader 1
  label startPage 2
  label selectPage 3
  label level1 4
  label level2 5
  label level3 6
  label finalPage 7
  layer screen
    span 1-7 drawing bg
end
)";

// Starts no loads and reports the app as fully loaded, 1 of 1, so no progress has to be fed in.
struct WholeApp : LoaderPort {
    HandlePtr loadModule(const std::string&, LoadCallbacks<LoadedModule>) override {
        return nullptr;
    }
    HandlePtr loadPicture(const std::string&, LoadCallbacks<LoadedPicture>) override {
        return nullptr;
    }
    LoadProgress appProgress() const override { return {1, 1}; }
    void poll() override {}
};

struct NoPicture : PicturePort {
    std::vector<std::uint8_t> drawJpeg(const DisplayObject&, int, int, std::uint32_t,
                                       int) override {
        return {};
    }
};

// Members are built in the order they are declared: the logs must come before the ports that take
// them, and the ports before the Ports bundle.
struct Harness {
    Engine engine{800, 480, 3};
    EventLog log, soundLog;
    HeadlessSoundPort sound{soundLog};
    WholeApp loader;
    HeadlessSaveDialog save{log};
    HeadlessPrintPort print{log};
    HeadlessLinkPort link{log};
    NoAdService ads;
    HeadlessSystemPort system;
    NoPicture picture;
    Ports ports{sound, loader, save, print, link, ads, system, picture};
    std::shared_ptr<const Library> library =
        std::make_shared<const Library>(parseLibrary(kLibrary, "horse.txt"));

    // The root joins the stage before start() runs. The caller owns the game and must drop it
    // before the harness, whose engine and ports it was built on.
    std::unique_ptr<HorseGame> game(const std::string& address) {
        auto g = std::make_unique<HorseGame>(ModuleEnv{engine.stage(), engine.scheduler(),
                                                       engine.tweens(), engine.random(), ports,
                                                       LoadedModule{"112", address, library}});
        engine.stage().addChild(g->root());
        g->start();
        return g;
    }
};

}  // namespace

// The horse's links put the host right after the game name key, with nothing between them;
// an address without "://" gives no host.
TEST(HorseLinks, KeyFollowedDirectlyByTheHost) {
    struct Case {
        const char* address;
        const char* link;
    };
    // Read from the build's own settings, so the test holds for whatever base is configured.
    const std::string base = LinkSettings::fromBuild().base;
    for (Case c : {Case{"https://games.example.org/horse/112.pkg", "brevandtgames.example.org"},
                   Case{"http://cdn.example.net:8080/112.pkg", "brevandtcdn.example.net:8080"},
                   Case{"https://example.org", "brevandtexample.org"},
                   Case{"packages/112.pkg", "brevandt"}}) {
        // Each address gets its own engine and ports, so nothing carries over from the case
        // before.
        Harness h;
        auto g = h.game(c.address);
        EXPECT_EQ(g->gameName, "brevandt") << c.address;
        EXPECT_EQ(g->links().builtLink(), base + c.link) << c.address;
        g->unload();
    }
}
